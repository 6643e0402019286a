#include "LevelEndFixture.h"

#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/Tutorials/TutorialHand.h"
#include "UI/Misc/WorldPointTracker.h"
#include "UI/Screens/InGame/InGameScreen.h"
#include "UI/Screens/InGame/OperationTextTyper.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDebug.h"

#include <algorithm>

using namespace screens_test;
using UI::ScreenType;

namespace {

constexpr const char* kHint = "UIRoot/Hud/InGameScreen/TouchTutorial";
constexpr const char* kBoosters = "UIRoot/Hud/InGameScreen/Boosters";

class InGameScreenTest : public LevelEndTest {
protected:
    UI::InGameScreen* Screen() {
        UI::InGameScreen* screen = nullptr;
        Infrastructure::AllServices::Container().Single<MyServices::ScreensService>()->TryGetWindow(
            ScreenType::InGameScreen, screen);
        return screen;
    }
    std::string Line(int i) {
        return Screen()->operationTextTyper->texts[static_cast<std::size_t>(i)]->PlainText();
    }
};

TEST_F(InGameScreenTest, TheFirstLevelShowsTheHintAtOnceWithoutBriefingOrBoosters) {
    PlayLevel(1);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Shown(kHint));
    EXPECT_TRUE(Screen()->SpawnedBoosterItems().empty()) << "boosters come at level 3";
    game.Step(3.f);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Line(i), "") << "no briefing on the first level";
}

// The hint's words sit between the fire button and the screen's other side: the line's ink stays out of
// the round button and inside the screen.
TEST_F(InGameScreenTest, TheHintsWordsStayClearOfTheFireButton) {
    PlayLevel(1);
    ASSERT_TRUE(Shown(kHint));
    auto* text = engine::ui::FindWidget(game.Engine(), std::string(kHint) + "/HintText");
    engine::GameObject* hud = engine::ui::FindWidget(game.Engine(), "UIRoot/Hud");
    ASSERT_TRUE(text && hud);
    engine::Transform* fire = nullptr;
    for (engine::Transform* screen : hud->transform().Children())
        if (engine::Transform* found = screen->Find("DropButton"))
            fire = found;
    ASSERT_NE(fire, nullptr);
    const engine::ui::Rect box = engine::ui::RectOf(*text)->ScreenRect();
    const float scale = box.width / engine::ui::RectOf(*text)->Size().x;
    const float half = text->GetComponent<engine::ui::Text>()->PreferredWidth() * scale * 0.5f;
    const engine::ui::Rect ink{box.Center().x - half, box.y, half * 2.f, box.height};
    const engine::ui::Rect button = engine::ui::RectOf(fire->gameObject())->ScreenRect();
    const engine::Vec2 nearest{std::clamp(button.Center().x, ink.XMin(), ink.XMax()),
                               std::clamp(button.Center().y, ink.YMin(), ink.YMax())};
    EXPECT_GT(glm::distance(nearest, button.Center()), button.width * 0.5f)
        << "the words run onto the button";
    EXPECT_GE(ink.XMin(), 0.f);
}

TEST_F(InGameScreenTest, LaterLevelsTypeTheBriefingShowTheBoostersAndHintAfterFiveIdleSeconds) {
    PlayLevel(kDestroyAllLevel);
    ASSERT_NE(Screen(), nullptr);
    ASSERT_EQ(Screen()->SpawnedBoosterItems().size(), 1u);
    EXPECT_TRUE(Shown(std::string(kBoosters) + "/RocketLaunch/Icon"));
    EXPECT_FALSE(Shown(kHint));
    // Five seconds after the level came up, without a touch, the hint shows.
    ASSERT_TRUE(game.StepUntil([this] { return Shown(kHint); }, 6.f));
    // Holding a finger down puts it away.
    driver->Press({540.f, 1150.f});
    game.StepFrames(3);
    driver->Release();
    game.StepFrames(3);
    EXPECT_FALSE(Shown(kHint));
    game.Step(4.f);
    EXPECT_FALSE(Shown(kHint)) << "the timer starts again at five seconds";
    ASSERT_TRUE(game.StepUntil([this] { return Shown(kHint); }, 3.f));

    // The briefing has been typed in by now and dissolved all but its operation line.
    ASSERT_TRUE(game.StepUntil([this] { return !Screen()->operationTextTyper->IsTyping(); }, 20.f));
    EXPECT_EQ(Line(0).rfind("Operation - ''", 0), 0u) << Line(0);
    EXPECT_EQ(Line(1).rfind("Day " + std::to_string(kDestroyAllLevel) + " - ", 0), 0u) << Line(1);
    EXPECT_EQ(Line(3), "Vehicle - Drop Drone");
    for (const auto& run : Screen()->operationTextTyper->texts[3]->Runs())
        EXPECT_EQ(run.color.a, 0.f);
}

// The first level's hand points at an enemy; one off the screen (to a side, ahead, behind the camera or
// under the aircraft) holds the whole hand, its ring and its fingers, on the screen above the strip.
TEST_F(InGameScreenTest, TheTutorialHandOnATargetOffTheScreenStaysInSightAboveTheAdvertisement) {
    PlayLevel(1);
    ASSERT_NE(Screen(), nullptr);
    UI::WorldPointTracker* tracker = Screen()->tutorialTarget;
    ASSERT_NE(tracker, nullptr);
    ASSERT_TRUE(
        game.StepUntil([this] { return game.Engine().FindObjectOfType<MyServices::TutorialHand>(); }, 5.f));
    auto* hand = game.Engine().FindObjectOfType<MyServices::TutorialHand>();
    ASSERT_TRUE(hand->pointer && hand->ripple);
    auto* screen = engine::ui::RectOf(*engine::ui::FindWidget(game.Engine(), "UIRoot/Hud/InGameScreen"));
    auto* strip = engine::ui::FindWidget(game.Engine(), "AdBanner/Strip");
    ASSERT_TRUE(screen && strip);
    const engine::ui::Rect bounds = screen->ScreenRect();
    const float above = engine::ui::RectOf(*strip)->ScreenRect().YMax();

    engine::GameObject* far = nullptr;
    game.Engine().Construct([&] { far = game.Engine().CreateGameObject("FarAway"); });
    const engine::Vec3 points[] = {
        {-600.f, 0.f, 60.f}, {600.f, 0.f, 60.f}, {0.f, 0.f, 3000.f}, {0.f, 0.f, -600.f}, {0.f, 0.f, -40.f}};
    for (const engine::Vec3& point : points) {
        far->transform().SetPosition(point);
        tracker->Track(far);
        game.StepFrames(3);
        EXPECT_FALSE(tracker->IsTargetOnScreen());
        for (const engine::ui::Rect r :
             {hand->pointer->ScreenRect(), engine::ui::RectOf(hand->ripple->gameObject())->ScreenRect()}) {
            EXPECT_GE(r.XMin(), bounds.XMin()) << point.x << "," << point.z;
            EXPECT_LE(r.XMax(), bounds.XMax()) << point.x << "," << point.z;
            EXPECT_LE(r.YMax(), bounds.YMax()) << point.x << "," << point.z;
            EXPECT_GE(r.YMin(), above) << point.x << "," << point.z << ": behind the advertisement";
        }
    }
}

// The kill tutorial runs in the first level played, which for a player who starts further on (or
// whose save was lost) is a crowded one.
TEST_F(InGameScreenTest, TheKillTutorialsHandPointsAtTheEnemyNearestTheAircraft) {
    PlayLevel(7);
    ASSERT_NE(Screen(), nullptr);
    GameplayCore::Aircraft* aircraft = Level()->LocalAircraft();
    ASSERT_NE(aircraft, nullptr);
    const engine::Vec3 from = aircraft->transform().Position();
    auto across = [&](const GameplayCore::DestroyableObject& target) {
        const engine::Vec3 at = target.transform().Position();
        return glm::length(engine::Vec2(at.x - from.x, at.z - from.z));
    };
    const GameplayCore::DestroyableObject* firstListed = nullptr;
    const GameplayCore::DestroyableObject* nearest = nullptr;
    for (const auto& handle : Level()->DestroyableObjectsCounter()->MandatoryTargets()) {
        const GameplayCore::DestroyableObject* target = handle.Get();
        if (!target || target->TeamType() != GameplayCore::TeamType::Enemy)
            continue;
        firstListed = firstListed ? firstListed : target;
        if (!nearest || across(*target) < across(*nearest))
            nearest = target;
    }
    ASSERT_NE(nearest, nullptr);
    EXPECT_NE(nearest, firstListed) << "a level that lists a farther enemy first shows the difference";
    engine::GameObject* tracked = Screen()->tutorialTarget->target.Get();
    ASSERT_NE(tracked, nullptr);
    EXPECT_TRUE(tracked == &nearest->gameObject() || tracked->transform().IsChildOf(&nearest->transform()))
        << "the hand points at " << tracked->name;
}

TEST_F(InGameScreenTest, FromTheSixthLevelOnThereIsNoTouchHint) {
    PlayLevel(6);
    ASSERT_NE(Screen(), nullptr);
    game.Step(7.f);
    EXPECT_FALSE(Shown(kHint));
}

} // namespace
