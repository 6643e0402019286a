/*
 * Plays the real game from boot through the menu into its first level, wins it by destroying every
 * target, and compares what the run left in memory, in the analytics store and in the save. The
 * helper that enters the level has to run before anything else, because it boots the harness and
 * fills the level pointer the test works through. Analytics and save are read back from what the
 * game wrote, so the checks cover the writing too.
 */
#include "Data/DataHolder.h"
#include "GameHarness.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/States/LevelState.h"
#include "Infrastructure/States/MenuState.h"
#include "engine/analytics/AnalyticsStore.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIAutomation.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace battle_test {
namespace {

namespace Automation = engine::ui::Automation;

constexpr const char* kOperationButton = "UIRoot/Controls/MenuControlsScreen/OperationButton";

class LevelFlowTest : public ::testing::Test {
protected:
    void EnterFirstLevel() {
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
        auto& driver = engine::ScriptedInput::Attach(game.Engine());
        ASSERT_TRUE(game.StepUntil(
            [this] { return Automation::IsReachable(game.Engine(), kOperationButton); }, 10.f));
        game.Step(0.5f);
        ASSERT_TRUE(Automation::TapWidget(game.Engine(), driver, kOperationButton));
        ASSERT_TRUE(game.StepUntilState<Infrastructure::LevelState>(20.f));
        level = game.Engine().FindObjectOfType<GameplayCore::LevelManager>();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->IsLevel());
    }

    // Opens a fresh read-only store on each call, so a second call sees events written since the
    // first. A store that cannot be opened gives an empty list, which fails the caller's
    // comparison instead of stopping here.
    std::vector<std::string> ProgressionEvents() const {
        engine::AnalyticsStore store;
        std::vector<std::string> ids;
        if (!store.OpenReadOnly(
                (std::filesystem::path(game.DataDir()) / engine::AnalyticsStore::DefaultFileName).string()))
            return ids;
        engine::EventQuery query;
        query.category = "progression";
        for (const auto& event : store.Read(query))
            ids.push_back(event.eventId);
        return ids;
    }

    testing_support::GameHarness game;
    GameplayCore::LevelManager* level = nullptr;
};

TEST_F(LevelFlowTest, TheFirstLevelIsPreparedFromItsSceneAndReportsItsStartAndItsWinToAnalytics) {
    EnterFirstLevel();
    auto* counter = level->DestroyableObjectsCounter();
    ASSERT_NE(counter, nullptr);
    // The scene's five buildings and its two outlying soldiers are the enemy's mandatory targets; the two
    // soldiers in the middle only pay.
    EXPECT_EQ(counter->MandatoryTargets().size(), 7u);
    EXPECT_EQ(counter->AllDestroyableObjects().size(), 9u);
    EXPECT_EQ(counter->MandatoryTargetsLeftForTeam(GameplayCore::TeamType::Enemy), 7);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    EXPECT_EQ(engine::Camera::Main()->backgroundColor, engine::Color(0.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(ProgressionEvents(), std::vector<std::string>{"Start:World:1:Phase"});

    // The level is won once no mandatory enemy is left, and the loop may still destroy paying
    // targets after that. The event count of two below therefore also proves that the win is
    // reported once.
    for (const auto& target : counter->AllDestroyableObjects())
        if (target)
            target->MakeDestroyed();
    EXPECT_FALSE(level->IsLevel());
    const auto events = ProgressionEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "Complete:World:1:Phase");
    // A first win moves the counter from 1 to 2, and reading it from the save shows that the win
    // was stored and not just held in memory.
    const auto save = game.ReadSave();
    ASSERT_TRUE(save.has_value());
    EXPECT_NE(save->find("\"currentLevelCounter\":2"), std::string::npos);
}

} // namespace
} // namespace battle_test
