/*
 * Drives the booted game through its cheat menu with scripted touches and checks what the cheats
 * do to progress data, the running level, the save and the engine clock. The fixture boots the
 * game with the menu started, waits until the operation button can be reached and gives each test
 * a driver. Tests tap widgets by path, step the harness so the input plays out, and read the
 * results back through the service container. A test that needs a battle first taps the operation
 * button and waits for the level state. The menu is started and stopped by free functions, so
 * teardown has to stop it.
 */
#include "GameHarness.h"
#include "PlayerGestures.h"
#include "ScreenFit.h"

#include "Configs/AircraftConfig.h"
#include "Configs/BaseUnitsPackConfig.h"
#include "Configs/BoosterConfig.h"
#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/Cheats/ProjectCheatContent.h"
#include "Infrastructure/States/LevelState.h"
#include "Infrastructure/States/MenuState.h"
#include "Module/CheatMenu/CheatsManager.h"
#include "MyServices/Aircrafts/AircraftsService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/NightVision/NightVisionService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "UI/Screens/LevelEnd/RewardScreen.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIAutomation.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using Infrastructure::AllServices;
namespace Automation = engine::ui::Automation;

namespace {

// Paths run from a root object down through child names, so renaming or moving an object on the
// way breaks the lookups.
constexpr const char* kOperationButton = "UIRoot/Controls/MenuControlsScreen/OperationButton";
constexpr const char* kNext = "UIRoot/Windows/MenuOperationScreen/NextButton";
constexpr const char* kRankLock = "UIRoot/Windows/MenuOperationScreen/RequiredRank";
constexpr const char* kOpen = "CheatMenuCanvas/OpenCheatMenuButton";
constexpr const char* kClose = "CheatMenuCanvas/CheatPanel/CloseButton";
// Ends in a slash so that a row's title can be appended: kRows + "Unlock all" is the path of that
// row.
const std::string kRows = "CheatMenuCanvas/CheatPanel/Scroll/Viewport/Content/";

// Asks the container on every call instead of keeping a pointer, so a test that restarts the game
// looks its services up again.
template <class T> T* Service() {
    return AllServices::Container().Single<T>();
}

class CheatMenuGameTest : public ::testing::Test {
protected:
    // An ASSERT inside BootToMenu returns only from that helper. The wrapper turns its fatal
    // failure into one of SetUp, and gtest then skips the test body.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(BootToMenu(true)); }
    // Also runs after the clear-progress test, which has stopped the menu by itself and booted
    // again without one, so stopping must work with no menu there.
    void TearDown() override { Infrastructure::StopCheatMenu(); }

    // The game as `--cheats` starts it.
    void BootToMenu(bool cheats) {
        // The menu is started after Boot but before the wait for MenuState, so it already exists
        // when that state is reached.
        ASSERT_TRUE(game.Boot());
        if (cheats)
            Infrastructure::StartCheatMenu();
        ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
        // Attaches to the engine the harness holds now; a second boot attaches again and
        // overwrites the pointer.
        driver = &engine::ScriptedInput::Attach(game.Engine(), engine::ScriptedInput::Pointer::Touch);
        ASSERT_TRUE(game.StepUntil(
            [this] { return Automation::IsReachable(game.Engine(), kOperationButton); }, 10.f));
        game.Step(0.5f);
    }
    void Tap(const std::string& path) { testing_support::TapReachable(game, *driver, path); }
    bool Shown(const std::string& path) { return testing_support::WidgetShown(game, path); }
    // A reference to the live data, so tests can change progress through it as well as read it.
    Data::DataHolder& Data() { return *Service<MyServices::StaticDataService>()->GetDataHolder(); }

    testing_support::GameHarness game;
    // Null until BootToMenu has reached MenuState. Tap dereferences it, so it may be called only
    // after that.
    engine::ScriptedInput* driver = nullptr;
};

// Index 0 is the active aircraft at the start, so after the i-th tap on the next button the active
// index has to be i.
TEST_F(CheatMenuGameTest, UnlockAllMakesEveryAircraftSelectableInTheOperationScreen) {
    const auto& configs =
        Service<MyServices::StaticDataService>()->GetMainGameConfig()->aircraftsPackConfig.aircraftsConfigs;
    // With fewer than two aircraft configs[1] would be out of range and the loop below would check
    // nothing.
    ASSERT_GT(configs.size(), 1u);
    ASSERT_FALSE(configs[1]->IsAvailable(Data().currentRankIndex)) << "a new game has locked aircraft";

    Tap(kOpen);
    Tap(kRows + "Unlock all");
    Tap(kClose);
    for (std::size_t i = 1; i < configs.size(); ++i) {
        Tap(kNext);
        ASSERT_EQ(Service<MyServices::AircraftsService>()->GetActiveAircraftIndex(), static_cast<int>(i));
        // Compared both ways: the rank notice has to stay on a fake aircraft and be gone from any
        // other.
        EXPECT_EQ(Shown(kRankLock), configs[i]->isFake) << "aircraft " << i;
    }
    const auto& config = *Service<MyServices::StaticDataService>()->GetMainGameConfig();
    for (const auto& booster : config.boostersPackConfig.boosterConfigs)
        EXPECT_TRUE(booster->IsUnlocked(Data().currentRankIndex));
    // requiredRank counts from 1 and currentRankIndex from 0, hence the + 1: index 3 satisfies a
    // required rank of 4.
    for (const auto& unit : config.baseUnitsPackConfig.unitConfigs)
        EXPECT_LE(unit.requiredRank, Data().currentRankIndex + 1);
    // The rank alone does not cover this, since each unit keeps its own flag and paid amount in
    // the data.
    for (const auto& unit : Data().baseUnitsPackData.baseUnitDatas) {
        EXPECT_TRUE(unit.unlocked);
        EXPECT_TRUE(std::isinf(unit.currencyAmount)) << "paid for, as a unit the base built";
    }
}

// A win leaves two traces that are checked at the end: the level manager holds rewards and the
// level counter has gone up by one.
TEST_F(CheatMenuGameTest, WinLevelEndsTheRunningLevelAsAWin) {
    Tap(kOperationButton);
    ASSERT_TRUE(game.StepUntilState<Infrastructure::LevelState>(20.f));
    auto* level = game.Engine().FindObjectOfType<GameplayCore::LevelManager>();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->IsLevel());
    const int counter = Data().currentLevelCounter;
    // The button floats over the battle too, once the loading curtain is gone.
    ASSERT_TRUE(game.StepUntil([this] { return Automation::IsReachable(game.Engine(), kOpen); }, 10.f));

    Tap(kOpen);
    // The point is optional and is dereferenced unchecked, so the panel has to be open here. The
    // swipe then brings the lower rows into view.
    const engine::Vec2 from = *Automation::WidgetScreenPoint(game.Engine(), kRows + "Project");
    driver->Drag(from, from + engine::Vec2(0.f, 900.f), 20);
    // Gives the scrolled rows time to come to rest before one of them is tapped.
    game.Step(2.f);
    // The time-scale row drives the engine clock; night vision flips in the battle.
    auto* project =
        static_cast<Infrastructure::ProjectCheatContent*>(Module::CheatMenu::CheatsManager::Content());
    project->SetTimeScale(2.f);
    EXPECT_FLOAT_EQ(game.Engine().time().timeScale, 2.f);
    // Back to normal speed, so the steps of the tap below run at the usual rate.
    project->SetTimeScale(1.f);
    auto* nightVision = Service<MyServices::NightVisionService>();
    // Compared with the state before the toggle, so the test holds whether the battle starts with
    // night vision on or off.
    const bool night = nightVision->NightVisionState();
    project->ToggleNightVision();
    EXPECT_NE(nightVision->NightVisionState(), night);
    Tap(kRows + "Win level");
    EXPECT_TRUE(level->LevelRewards().has_value()) << "the level ended through its manager";
    EXPECT_EQ(Data().currentLevelCounter, counter + 1);
}

// The panel has to swallow the input. Had it reached the battle as well, the time scale would be
// 0, as the last step shows with the panel closed.
TEST_F(CheatMenuGameTest, EscOrAControllersBClosesThePanelAndGoesNoFurther) {
    Tap(kOperationButton);
    ASSERT_TRUE(game.StepUntilState<Infrastructure::LevelState>(20.f));
    ASSERT_TRUE(game.StepUntil([this] { return Automation::IsReachable(game.Engine(), kOpen); }, 10.f));
    // Lambdas have different types, so std::function gives them one element type for the array.
    // The same pad number, 3, connects the pad and presses its button.
    const std::function<void()> backs[] = {
        [this] { driver->PressKey(engine::Key::Escape); },
        [this] { driver->ConnectGamepad(3).PressGamepadButton(3, engine::GamepadButton::B); },
    };
    for (const auto& back : backs) {
        Tap(kOpen);
        ASSERT_TRUE(Shown(kClose));
        back();
        game.StepFrames(10);
        EXPECT_FALSE(Module::CheatMenu::CheatsManager::CheatPanel()->PanelShown());
        EXPECT_TRUE(Automation::IsReachable(game.Engine(), kOpen)) << "the floating button is back";
        EXPECT_EQ(game.Engine().time().timeScale, 1.f) << "the battle behind did not pause as well";
    }
    // With the panel closed, Esc is the battle's again.
    driver->PressKey(engine::Key::Escape);
    game.StepFrames(10);
    EXPECT_EQ(game.Engine().time().timeScale, 0.f);
}

// The same row is tested before and after one swipe, so it is the scrolling that makes it
// reachable.
TEST_F(CheatMenuGameTest, ThePanelScrollsToTheRowsBelowItsEdge) {
    Tap(kOpen);
    auto* scroll = game.Engine().Find("CheatMenuCanvas")->GetComponentInChildren<engine::ui::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const std::string last = kRows + "Time scale";
    EXPECT_FALSE(Automation::IsReachable(game.Engine(), last)) << "the project rows do not all fit";
    const engine::Vec2 from = *Automation::WidgetScreenPoint(game.Engine(), kRows + "Project");
    driver->Drag(from, from + engine::Vec2(0.f, 900.f), 20);
    game.Step(2.f);
    EXPECT_TRUE(Automation::IsReachable(game.Engine(), last));

    // The rows reached by scrolling act.
    engine::LogCapture log;
    // No level runs in the menu, so the log line is the sign that the row acted. The capture
    // begins just before the tap, which rules out earlier messages.
    Tap(kRows + "Lose level");
    EXPECT_TRUE(log.Contains("Cheats: no level is running to lose"));
}

// Whichever way the window is held the panel lies inside it and its rows keep a phone's proportions: in a
// landscape window the menu scaled to the width showed two rows blown up to fill the screen.
TEST_F(CheatMenuGameTest, ThePanelFitsTheScreenWithItsRowsAtAPhonesSizeUprightAndInLandscape) {
    // The panel is opened once and stays open, so the loop also checks that it lays itself out
    // again when the screen size changes.
    Tap(kOpen);
    for (const engine::Vec2& size : testing_support::kCommonScreenSizes) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        testing_support::ResizeScreen(game, size);
        game.StepFrames(2);
        const engine::ui::Rect panel =
            engine::ui::RectOf(*engine::ui::FindWidget(game.Engine(), "CheatMenuCanvas/CheatPanel"))
                ->ScreenRect();
        EXPECT_GE(panel.XMin(), 0.f);
        EXPECT_GE(panel.YMin(), 0.f);
        EXPECT_LE(panel.XMax(), size.x);
        EXPECT_LE(panel.YMax(), size.y);
        const engine::ui::Rect row =
            engine::ui::RectOf(*engine::ui::FindWidget(game.Engine(), kRows + "Unlock all"))->ScreenRect();
        // The limit is a share of the screen height: on a screen 1920 high a row has to stay below
        // 153.6.
        EXPECT_LT(row.height, 0.08f * size.y) << "a row " << row.height << " points tall";
    }
}

// The order carries the test: progress is saved first so that there is something to clear, and one
// more save follows the cheat, which must not bring the old progress back.
TEST_F(CheatMenuGameTest, ClearProgressQuitsAndTheNextStartIsAFreshGame) {
    // Both values differ from those of a new game, 0 and 1, so the last checks can tell cleared
    // progress from kept progress.
    Data().currentRankIndex = 5;
    Data().currentLevelCounter = 7;
    game.Engine().SendApplicationPause(true);
    ASSERT_NE(game.ReadSave()->find("\"currentLevelCounter\":7"), std::string::npos);

    Tap(kOpen);
    Tap(kRows + "Clear progress");
    // Here quitting is only a request that can be read back, so the test plays the rest of the
    // shutdown itself.
    EXPECT_TRUE(game.Engine().QuitRequested());
    // Quitting pauses the app, which saves once more, as on a phone.
    game.Engine().SendApplicationPause(true);
    // The next boot leaves the menu out, so this one has to be gone by then for the final canvas
    // check to mean anything.
    Infrastructure::StopCheatMenu();

    // Capturing starts before the restart, so messages from the new start are caught.
    engine::LogCapture log;
    game.Restart();
    ASSERT_NO_FATAL_FAILURE(BootToMenu(false));
    EXPECT_TRUE(log.Contains("First launch: removing the old save"));
    EXPECT_EQ(Data().currentLevelCounter, 1);
    EXPECT_EQ(Data().currentRankIndex, 0);
    EXPECT_EQ(game.Engine().Find("CheatMenuCanvas"), nullptr) << "the game never starts the menu by itself";
}

TEST_F(CheatMenuGameTest, RankAndLevelFieldsTakeWholeNumbersOnly) {
    // A content object of its own with no panel attached; its methods act on the services, so they
    // can be called directly.
    Infrastructure::ProjectCheatContent content;
    // The text counts ranks from 1 and the data from 0, so "4" gives index 3.
    EXPECT_TRUE(content.SetRank("4"));
    EXPECT_EQ(Data().currentRankIndex, 3);
    // One text for each way to fail: empty, below the first rank, negative, a letter after the
    // digit, and a number too large for a 32-bit int.
    for (const char* bad : {"", "0", "-2", "3x", "99999999999"})
        EXPECT_FALSE(content.SetRank(bad)) << bad;
    EXPECT_EQ(Data().currentRankIndex, 3) << "a refused text changes nothing";
    EXPECT_FALSE(content.EndCurrentLevel(true)) << "no level runs in the menu";

    content.OpenRewardScreen();
    game.StepFrames(3);
    EXPECT_NE(game.Engine().FindObjectOfType<UI::RewardScreen>(), nullptr);
}

} // namespace
