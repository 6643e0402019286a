#include "GameHarness.h"
#include "LevelPilot.h"
#include "PlayerGestures.h"

#include "Configs/BaseUnitsPackConfig.h"
#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/LevelState.h"
#include "Infrastructure/States/LoadLevelState.h"
#include "Infrastructure/States/MenuState.h"
#include "MyServices/Base/BaseUnitsService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialHand.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/json/Enum.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAutomation.h"
#include "engine/ui/UIDebug.h"
#include "engine/ui/UISystem.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Infrastructure::AllServices;
using MyServices::TutorialType;
namespace Automation = engine::ui::Automation;

namespace {

constexpr const char* kTutorialOperationButton = "UIRoot/Controls/MenuControlsScreen/OperationButton";
constexpr const char* kFirstUpgradeBuy = "UIRoot/Windows/MenuOperationScreen/Upgrades/Armor/BuyButton";
constexpr const char* kInGameBoosters = "UIRoot/Hud/InGameScreen/Boosters";

template <class T> T* TutorialService() {
    return AllServices::Container().Single<T>();
}

engine::GameObject* FindUnder(engine::GameObject& root, const std::string& name) {
    if (root.name == name)
        return &root;
    for (engine::Transform* child : root.transform().Children())
        if (engine::GameObject* found = FindUnder(child->gameObject(), name))
            return found;
    return nullptr;
}

// The game from a fresh save, played through taps on named widgets, the pilot's finger and the clock.
class TutorialEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartGame()); }

    void StartGame() {
        // The desktop build plays with the mouse: the same pointer the game's input service reads.
        ASSERT_NO_FATAL_FAILURE(testing_support::BootIntoMenu(game, driver, kTutorialOperationButton));
        game.Step(0.5f);
    }
    // Quits the way a phone does (paused, so the progress is saved) and launches again.
    void Relaunch() {
        game.Engine().SendApplicationPause(true);
        game.Restart();
        ASSERT_NO_FATAL_FAILURE(StartGame());
    }
    // A save from further on: `level` reached, `done` tutorials behind the player.
    void Progress(int level, const std::vector<TutorialType>& done, int rankIndex = 0) {
        Data().currentLevelCounter = level;
        Data().currentRankIndex = rankIndex;
        Data().tutorialsData.completedTutorials = done;
        ASSERT_NO_FATAL_FAILURE(Relaunch());
    }
    void Tap(const std::string& path) {
        if (!Automation::IsReachable(game.Engine(), path)) {
            auto point = Automation::WidgetScreenPoint(game.Engine(), path);
            engine::GameObject* hit =
                point ? engine::ui::UISystem::Of(game.Engine()).Raycast(*point) : nullptr;
            ADD_FAILURE() << "hit " << (hit ? engine::ui::WidgetPath(*hit) : "nothing");
        }
        ASSERT_TRUE(Automation::IsReachable(game.Engine(), path))
            << path << ": the hand over it must leave the press to it";
        ASSERT_TRUE(Automation::TapWidget(game.Engine(), *driver, path)) << path;
        game.StepFrames(3);
    }
    void StartMission() {
        Tap(kTutorialOperationButton);
        ASSERT_TRUE(game.StepUntilState<Infrastructure::LevelState>(20.f));
        // The loading curtain lifts off the in-game screen.
        ASSERT_TRUE(game.StepUntil(
            [this] { return Automation::WidgetScreenPoint(game.Engine(), kInGameBoosters).has_value(); },
            10.f));
        game.Step(0.5f);
    }

    Data::DataHolder& Data() { return *TutorialService<MyServices::StaticDataService>()->GetDataHolder(); }
    MyServices::TutorialsService& Tutorials() { return *TutorialService<MyServices::TutorialsService>(); }
    bool Completed(TutorialType type) { return Tutorials().IsTutorialCompleted(type); }
    // What the save file says after the game was sent to the background now.
    bool SavedCompleted(TutorialType type) {
        game.Engine().SendApplicationPause(true);
        game.Engine().SendApplicationPause(false);
        const auto save = game.ReadSave();
        if (!save)
            return false;
        const std::size_t at = save->find("\"completedTutorials\":[");
        if (at == std::string::npos)
            return false;
        const std::size_t end = save->find(']', at);
        const std::string list = "," + save->substr(at + 22, end - at - 22) + ",";
        return list.find("," + std::to_string(static_cast<int>(type)) + ",") != std::string::npos;
    }
    // The fingertip, in screen pixels; none while no hand shows.
    std::optional<engine::Vec2> Hand() {
        engine::GameObject* hand = Tutorials().TutorialHand();
        if (!hand || !hand->ActiveInHierarchy())
            return std::nullopt;
        return engine::Vec2(hand->transform().Position());
    }
    // Whether the hand rests inside the widget at `path`.
    bool HandOn(const std::string& path) {
        const auto hand = Hand();
        engine::GameObject* widget = engine::ui::FindWidget(game.Engine(), path);
        const auto* rect = widget ? engine::ui::RectOf(*widget) : nullptr;
        return hand && rect && rect->ScreenRect().Contains(*hand);
    }

    testing_support::GameHarness game;
    engine::ScriptedInput* driver = nullptr;
};

TEST_F(TutorialEndToEndTest, TheFirstTutorialPointsAtTheOperationButtonAndIsSavedOnlyOnceItIsPressed) {
    EXPECT_TRUE(Tutorials().IsStepAndType(TutorialType::StartGame, 0));
    EXPECT_TRUE(HandOn(kTutorialOperationButton));
    EXPECT_FALSE(SavedCompleted(TutorialType::StartGame));

    // Pressing elsewhere does what it always does and leaves the tutorial where it is.
    Tap("UIRoot/Windows/MenuOperationScreen/NextButton");
    Tap("UIRoot/Windows/MenuOperationScreen/PrevButton");
    EXPECT_TRUE(Tutorials().IsStepAndType(TutorialType::StartGame, 0));
    EXPECT_TRUE(HandOn(kTutorialOperationButton));

    // Quitting before the press: the next launch shows the same tutorial again.
    ASSERT_NO_FATAL_FAILURE(Relaunch());
    EXPECT_FALSE(Completed(TutorialType::StartGame));
    EXPECT_TRUE(HandOn(kTutorialOperationButton));

    Tap(kTutorialOperationButton);
    EXPECT_FALSE(Hand().has_value()) << "the hand goes with the menu";
    ASSERT_TRUE(game.StepUntilState<Infrastructure::LoadLevelState>(10.f));
    EXPECT_TRUE(Completed(TutorialType::StartGame));
    ASSERT_TRUE(game.StepUntilState<Infrastructure::LevelState>(20.f));
    EXPECT_TRUE(SavedCompleted(TutorialType::StartGame));
}

// A popup opened over the button the hand is on (the daily rewards, from the top bar) hides the hand, which
// is drawn over every layer and would seem to point into the popup; it comes back as the popup closes.
TEST_F(TutorialEndToEndTest, TheHandHidesWhileAPopupLiesOverWhatItPointsAt) {
    const std::string daily = "UIRoot/Popups/DailyRewardScreen/CentralPart";
    auto pointerShows = [this] {
        engine::GameObject* hand = Tutorials().TutorialHand();
        auto* pointing = hand ? hand->GetComponent<MyServices::TutorialHand>() : nullptr;
        return pointing && pointing->pointer && pointing->pointer->gameObject().ActiveInHierarchy() &&
               pointing->ripple && pointing->ripple->gameObject().ActiveInHierarchy();
    };
    ASSERT_TRUE(HandOn(kOperationButton));
    EXPECT_TRUE(pointerShows());
    Tap("UIRoot/Controls/MenuControlsScreen/TopBar/DailyRewardButton");
    ASSERT_TRUE(
        game.StepUntil([&] { return Automation::IsReachable(game.Engine(), daily + "/CloseButton"); }, 5.f));
    EXPECT_FALSE(Automation::IsReachable(game.Engine(), kOperationButton));
    game.Step(0.6f);
    EXPECT_FALSE(pointerShows());
    Tap(daily + "/CloseButton");
    game.Step(1.f);
    game.StepFrames(2);
    EXPECT_TRUE(pointerShows());
    EXPECT_TRUE(HandOn(kOperationButton));
    EXPECT_TRUE(Tutorials().IsStepAndType(TutorialType::StartGame, 0));
}

// The one-step tutorials of the menu and the cockpit: begun where the game begins them, the hand on the
// widget, done by pressing it, and not done (nor saved) by leaving the screen instead.
TEST_F(TutorialEndToEndTest, EachWidgetTutorialIsDoneByPressingWhatTheHandShows) {
    struct Case {
        TutorialType type;
        int level;
        std::vector<TutorialType> done;
        bool inLevel;
        // The marked widget's name, found on the screen.
        std::string widget;
    };
    const std::vector<Case> cases = {
        {TutorialType::Upgrades, 2, {TutorialType::StartGame, TutorialType::KillEnemy}, false, "BuyButton"},
        {TutorialType::NightVision,
         6,
         {TutorialType::StartGame, TutorialType::KillEnemy, TutorialType::Upgrades, TutorialType::Base},
         true,
         "NightVisionButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::json::EnumName(c.type)));
        ASSERT_NO_FATAL_FAILURE(Progress(c.level, c.done));
        TutorialService<MyServices::CurrencyService>()->SetCurrencyAmount(MyServices::CurrencyID::Cash,
                                                                          100000.f);

        // First left undone: the screen goes (the mission starts, the level is left for the menu).
        if (c.inLevel) {
            ASSERT_NO_FATAL_FAILURE(StartMission());
        }
        ASSERT_TRUE(Tutorials().IsStepAndType(c.type, 0));
        engine::GameObject* widget = FindUnder(*engine::ui::FindWidget(game.Engine(), "UIRoot"), c.widget);
        ASSERT_NE(widget, nullptr);
        const std::string path = engine::ui::WidgetPath(*widget);
        if (c.type == TutorialType::Upgrades) {
            EXPECT_EQ(path, kFirstUpgradeBuy) << "the first row";
        }
        EXPECT_TRUE(HandOn(path)) << path;
        if (c.inLevel) {
            ASSERT_NO_FATAL_FAILURE(Relaunch());
        } else {
            Tap(kTutorialOperationButton);
            ASSERT_TRUE(game.StepUntilState<Infrastructure::LevelState>(20.f));
        }
        EXPECT_FALSE(Completed(c.type));
        EXPECT_FALSE(SavedCompleted(c.type));

        // Then done.
        ASSERT_NO_FATAL_FAILURE(Progress(c.level, c.done));
        TutorialService<MyServices::CurrencyService>()->SetCurrencyAmount(MyServices::CurrencyID::Cash,
                                                                          100000.f);
        if (c.inLevel) {
            ASSERT_NO_FATAL_FAILURE(StartMission());
        }
        ASSERT_TRUE(Tutorials().IsStepAndType(c.type, 0));
        // Once the loading curtain has lifted off the screen.
        ASSERT_TRUE(
            game.StepUntil([&] { return HandOn(path) && Automation::IsReachable(game.Engine(), path); }, 5.f))
            << path;
        Tap(path);
        EXPECT_TRUE(Completed(c.type));
        EXPECT_EQ(Tutorials().CurrentTutorialType(), TutorialType::Unknown);
        game.StepFrames(1);
        EXPECT_FALSE(Hand().has_value());
        EXPECT_TRUE(SavedCompleted(c.type));
    }
}

// The first level's tutorial: the hand on the first enemy target's place on the screen, done when the
// player's strike destroys it. A launch that quits before keeps it undone.
TEST_F(TutorialEndToEndTest, TheHandPointsAtTheFirstTargetAndTheTutorialEndsWithItsDestruction) {
    ASSERT_NO_FATAL_FAILURE(StartMission());
    ASSERT_TRUE(Tutorials().IsStepAndType(TutorialType::KillEnemy, 0));
    auto* level = game.Engine().FindObjectOfType<GameplayCore::LevelManager>();
    ASSERT_NE(level, nullptr);
    GameplayCore::DestroyableObject* first = nullptr;
    for (const auto& target : level->DestroyableObjectsCounter()->MandatoryTargets())
        if (target && target->TeamType() == GameplayCore::TeamType::Enemy) {
            first = target.Get();
            break;
        }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "Barracks 1");
    engine::Ref<GameplayCore::DestroyableObject> firstRef(first);
    auto onScreen = [&]() -> engine::Vec2 {
        const engine::GameObject& body =
            first->targetBody ? first->targetBody->gameObject() : first->gameObject();
        return engine::Vec2(TutorialService<MyServices::ScreensService>()->UICamera()->WorldToScreenPoint(
            body.transform().Position()));
    };
    ASSERT_TRUE(Hand().has_value());
    EXPECT_LT(glm::distance(*Hand(), onScreen()), 2.f) << "the projection of the target's middle";
    game.Step(1.f);
    ASSERT_TRUE(Hand().has_value());
    EXPECT_LT(glm::distance(*Hand(), onScreen()), 2.f) << "and it stays there as the camera moves";

    // Quit mid-level: not done.
    ASSERT_NO_FATAL_FAILURE(Relaunch());
    EXPECT_FALSE(Completed(TutorialType::KillEnemy));

    ASSERT_NO_FATAL_FAILURE(StartMission());
    ASSERT_TRUE(Tutorials().IsStepAndType(TutorialType::KillEnemy, 0));
    level = game.Engine().FindObjectOfType<GameplayCore::LevelManager>();
    first = level->DestroyableObjectsCounter()->MandatoryTargets().front().Get();
    firstRef = first;
    engine::Random random(7);
    app::LevelPilot pilot(random);
    bool endedEarly = false;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            pilot.Tick(game.Engine(), *driver);
            const bool firstDown = !firstRef || firstRef->WasDestroyed();
            // Other targets going first do not end it.
            if (!firstDown && level->IsLevel() && !Tutorials().IsStepAndType(TutorialType::KillEnemy, 0))
                endedEarly = true;
            return firstDown || !level->IsLevel();
        },
        120.f))
        << "the pilot's strikes";
    EXPECT_FALSE(endedEarly);
    game.StepFrames(2);
    EXPECT_TRUE(Completed(TutorialType::KillEnemy));
    EXPECT_FALSE(Hand().has_value());
}

// The base tutorial's three steps: the section button, the radar on the base (a unit of the 3D scene:
// the hand on its button's place on the screen), then holding the build button until the radar stands.
// Quitting on the last step leaves it undone, and the next launch begins it again from the start.
TEST_F(TutorialEndToEndTest, TheBaseTutorialLeadsToTheRadarAndEndsWhenItIsBuilt) {
    const std::string baseButton = "UIRoot/Controls/MenuControlsScreen/BaseButton";
    const std::string radarButton = "Radar/UnitCanvas/OpenButton";
    const std::string buildButton = "UIRoot/Windows/BaseUnitPurchaseScreen/Panel/Reached/BuildButton";
    const std::vector<TutorialType> done = {TutorialType::StartGame, TutorialType::KillEnemy,
                                            TutorialType::Upgrades};
    auto radarBuilt = [this] {
        return Data().baseUnitsPackData.GetBaseUnitData(GameplayCore::BaseUnitType::Radar)->unlocked;
    };
    const float price = TutorialService<MyServices::StaticDataService>()
                            ->GetMainGameConfig()
                            ->baseUnitsPackConfig.GetUnitConfig(GameplayCore::BaseUnitType::Radar)
                            ->buildPrice;
    // Rank 3: the base section and the radar are open.
    ASSERT_NO_FATAL_FAILURE(Progress(4, done, 2));
    for (const bool quitBeforeBuilding : {true, false}) {
        SCOPED_TRACE(quitBeforeBuilding ? "quit on the last step" : "built");
        ASSERT_TRUE(Tutorials().IsStepAndType(TutorialType::Base, 0));
        EXPECT_GE(
            TutorialService<MyServices::CurrencyService>()->GetCurrencyAmount(MyServices::CurrencyID::Gem),
            price)
            << "the first building is always affordable";
        EXPECT_TRUE(HandOn(baseButton));

        Tap(baseButton);
        EXPECT_TRUE(Tutorials().IsStepAndType(TutorialType::Base, 1));
        // The camera glides down to the base; the hand follows the radar's place on the screen.
        game.Step(2.5f);
        EXPECT_TRUE(HandOn(radarButton));
        Tap(radarButton);
        EXPECT_TRUE(Tutorials().IsStepAndType(TutorialType::Base, 2));
        ASSERT_TRUE(game.StepUntil(
            [&] { return HandOn(buildButton) && Automation::IsReachable(game.Engine(), buildButton); }, 2.f));

        if (quitBeforeBuilding) {
            ASSERT_NO_FATAL_FAILURE(Relaunch());
            EXPECT_FALSE(Completed(TutorialType::Base));
            EXPECT_FALSE(SavedCompleted(TutorialType::Base));
            continue;
        }
        const auto point = Automation::WidgetScreenPoint(game.Engine(), buildButton);
        ASSERT_TRUE(point.has_value());
        driver->Press(*point);
        EXPECT_TRUE(game.StepUntil(radarBuilt, 30.f)) << "held until the gems are paid";
        driver->Release();
        game.StepFrames(3);
        EXPECT_TRUE(Completed(TutorialType::Base));
        EXPECT_FALSE(Hand().has_value());
        EXPECT_TRUE(SavedCompleted(TutorialType::Base));
    }
}

} // namespace
