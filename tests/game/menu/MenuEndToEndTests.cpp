/*
 * Plays the menu from boot to mission start the way a player would: scripted touches on widgets
 * found by path, then steps of virtual time. MenuTest boots into the menu and gives its tests
 * shortcuts for pressing, for sitting through advertisements and for reaching the services. The
 * tests change rank, level or cash directly in the data where earning them would take too long,
 * then check both the widgets and the services behind them. The sea test at the end boots a game
 * of its own and looks at physics alone, without the input driver.
 */
#include "GameHarness.h"
#include "PlayerGestures.h"
#include "ScreenFit.h"

#include "Configs/AircraftConfig.h"
#include "Configs/BoosterConfig.h"
#include "Configs/MainGameConfig.h"
#include "Configs/UpgradesPackConfig.h"
#include "Data/DataHolder.h"
#include "Helpers/ProceduralModels.h"
#include "Helpers/TextHelper.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/LoadLevelState.h"
#include "Infrastructure/States/MenuState.h"
#include "Menu/MenuAircraft.h"
#include "Menu/MenuManager.h"
#include "MyServices/Aircrafts/AircraftsService.h"
#include "MyServices/Boosters/BoostersService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "UI/Screens/Menu/MenuControlsScreen.h"
#include "UI/Screens/Menu/MenuOperationScreen.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/json/Enum.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using Infrastructure::AllServices;
using UI::ScreenType;
namespace Automation = engine::ui::Automation;

namespace {

// Paths follow the object tree, so a renamed or moved widget has to be changed here too.
constexpr const char* kControls = "UIRoot/Controls/MenuControlsScreen";
constexpr const char* kMenuOperationButton = "UIRoot/Controls/MenuControlsScreen/OperationButton";
constexpr const char* kBoostersButton = "UIRoot/Controls/MenuControlsScreen/BoostersButton";
constexpr const char* kOperation = "UIRoot/Windows/MenuOperationScreen";
constexpr const char* kNext = "UIRoot/Windows/MenuOperationScreen/NextButton";
constexpr const char* kPrev = "UIRoot/Windows/MenuOperationScreen/PrevButton";
constexpr const char* kRankLock = "UIRoot/Windows/MenuOperationScreen/RequiredRank";
constexpr const char* kExtraCash = "UIRoot/Windows/MenuOperationScreen/ExtraCashAdButton";

// Looks the service up at each call. A pointer kept from it should not outlive a restart of the
// game; the boosters test fetches its service again for that reason.
template <class T> T* MenuService() {
    return AllServices::Container().Single<T>();
}

// Each test gets a freshly booted game, so changes to rank or cash do not carry over from one test
// to the next.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loading curtain lifts after the menu scene is in.
        ASSERT_NO_FATAL_FAILURE(testing_support::BootIntoMenu(game, driver, kMenuOperationButton,
                                                              engine::ScriptedInput::Pointer::Touch));
        game.Step(0.5f);
    }

    void Tap(const std::string& path) { testing_support::TapReachable(game, *driver, path); }
    Data::DataHolder& Data() { return *MenuService<MyServices::StaticDataService>()->GetDataHolder(); }
    int ActiveIndex() { return MenuService<MyServices::AircraftsService>()->GetActiveAircraftIndex(); }
    // The pointer starts as null, and the boot test checks for that before it uses the bar.
    UI::MenuControlsScreen* Controls() {
        UI::MenuControlsScreen* screen = nullptr;
        MenuService<MyServices::ScreensService>()->TryGetWindow(ScreenType::MenuControlsScreen, screen);
        return screen;
    }
    // Leaves the advertisement open: each use is paired with FinishAdvertisement, which closes it
    // and gives the menu back.
    void PressForAdvertisement(const std::string& path) {
        testing_support::PressForAdvertisement(game, *driver, path);
    }
    // Sits through the rewarded advertisement to its reward, or leaves it at once.
    void FinishAdvertisement(bool watch) {
        if (watch) {
            ASSERT_NO_FATAL_FAILURE(testing_support::WaitForAdvertisementReward(game));
        }
        // Both ways end on the same button. What counts is whether the reward was reached by then,
        // so a test that has waited for it already passes false and is still paid.
        Tap("AdWindow/CloseButton");
        game.Step(0.1f);
    }
    bool Shown(const std::string& path) { return testing_support::WidgetShown(game, path); }

    testing_support::GameHarness game;
    // Tied to the engine it was attached to, so a test that restarts the game has to attach a new
    // one before the next tap.
    engine::ScriptedInput* driver = nullptr;
};

TEST_F(MenuTest, BootShowsTheBarWithTheOperationSectionOpenAndLockedSectionsIgnorePresses) {
    ASSERT_NE(Controls(), nullptr);
    EXPECT_EQ(Controls()->OpenedScreen(), ScreenType::MenuOperationScreen);
    EXPECT_TRUE(Automation::IsReachable(game.Engine(), kMenuOperationButton));
    EXPECT_TRUE(Automation::IsReachable(game.Engine(), kNext));
    EXPECT_EQ(Automation::WidgetText(game.Engine(), std::string(kOperation) + "/Title"), "Drop Drone");
    EXPECT_FALSE(Shown(kRankLock));
    EXPECT_TRUE(Shown(kExtraCash));
    EXPECT_EQ(
        Automation::WidgetText(game.Engine(), std::string(kControls) + "/BoostersButton/Locker/UnlockText"),
        "Level 3");
    EXPECT_TRUE(Shown(std::string(kControls) + "/BoostersButton/Locker"));
    EXPECT_FALSE(Shown(std::string(kControls) + "/OperationButton/Locker"));

    EXPECT_EQ(Automation::WidgetText(game.Engine(), kMenuOperationButton), "Start")
        << "the open operation tab says that pressing it again starts the mission";
    const std::string hint = std::string(kControls) + "/LockedHint";
    EXPECT_FALSE(Shown(hint));
    // Taken before the press, as the place the shaken tab must come back to.
    const auto rest = Automation::WidgetScreenPoint(game.Engine(), kBoostersButton);
    ASSERT_TRUE(rest.has_value());
    Tap(kBoostersButton);
    // Read straight after the tap, while the shake is still under way; a wait here would find the
    // tab at rest again.
    const auto shaken = Automation::WidgetScreenPoint(game.Engine(), kBoostersButton);
    ASSERT_TRUE(shaken.has_value());
    EXPECT_NE(shaken->x, rest->x) << "a locked tab shakes when pressed";
    EXPECT_TRUE(Shown(hint));
    EXPECT_EQ(Automation::WidgetText(game.Engine(), hint), "Reach Level 3 to open Boosters");
    // Half a second ends the shake but not the hint, which is looked at again 2.5 seconds later,
    // about 3 seconds after the press.
    game.Step(0.5f);
    EXPECT_EQ(Automation::WidgetScreenPoint(game.Engine(), kBoostersButton), rest) << "and settles back";
    EXPECT_EQ(Controls()->OpenedScreen(), ScreenType::MenuOperationScreen) << "a locked section stays shut";
    game.Step(2.5f);
    EXPECT_FALSE(Shown(hint)) << "the hint goes after a while";
    EXPECT_NE(MenuService<MyServices::ScreensService>()->GetWindow(ScreenType::MenuOperationScreen), nullptr);
}

// Cash is taken in whole units: a cost of 202.6 charges 202, and the row has to show that same
// 202.
TEST_F(MenuTest, BuyingAnUpgradeRaisesItsLevelAndChargesTheTruncatedCost) {
    auto* upgrades = MenuService<MyServices::UpgradesService>();
    auto* currency = MenuService<MyServices::CurrencyService>();
    const auto type = upgrades->CurrentUpgradesPackConfig()->upgradeConfigs.front().upgradeType;
    const std::string buy =
        std::string(kOperation) + "/Upgrades/" + engine::json::EnumName(type) + "/BuyButton";
    // Enough for all five purchases made below, so the row keeps its price and never falls back to
    // an advertisement.
    currency->SetCurrencyAmount(MyServices::CurrencyID::Cash, 100000.f);
    const int level = upgrades->GetUpgradeData(type).upgradeLevel;
    // Read before the press, because afterwards the same call gives the next level's cost.
    const float cost = upgrades->GetValue(type, MyServices::UpgradeValueType::Cost, 0);

    Tap(buy);
    EXPECT_EQ(upgrades->GetUpgradeData(type).upgradeLevel, level + 1);
    EXPECT_FLOAT_EQ(currency->GetCurrencyAmount(MyServices::CurrencyID::Cash), 100000.f - std::trunc(cost));
    EXPECT_TRUE(Shown(buy + "/BuyObj"));
    EXPECT_EQ(Automation::WidgetText(game.Engine(), buy),
              Helpers::TextHelper::FormatCurrency(
                  std::trunc(upgrades->GetValue(type, MyServices::UpgradeValueType::Cost, 0)),
                  MyServices::CurrencyID::Cash))
        << "the row shows the next level's price";
    // What the row shows is what the next press takes, to the unit, whatever the fraction of the cost.
    for (int purchase = 0; purchase < 4; ++purchase) {
        // The label has to be read ahead of the press, which replaces it with the following price.
        // A missing label becomes an empty text and fails the comparison.
        const std::string shown = Automation::WidgetText(game.Engine(), buy).value_or("");
        const float before = currency->GetCurrencyAmount(MyServices::CurrencyID::Cash);
        Tap(buy);
        // Compares the cash that really left with the label, both in the display format, so a
        // price that is rounded for show but truncated when paid is caught.
        EXPECT_EQ(Helpers::TextHelper::FormatCurrency(
                      before - currency->GetCurrencyAmount(MyServices::CurrencyID::Cash),
                      MyServices::CurrencyID::Cash),
                  shown)
            << "purchase " << purchase;
    }

    // The save written on a pause holds the purchase.
    game.Engine().SendApplicationPause(true);
    const auto save = game.ReadSave();
    ASSERT_TRUE(save.has_value());
    // One purchase before the loop and four in it make five: a level that began at 1 is saved as
    // 6.
    EXPECT_NE(save->find("\"upgradeLevel\":" + std::to_string(level + 5)), std::string::npos);

    // Short of cash the row offers an advertisement, and a press charges nothing.
    currency->SetCurrencyAmount(MyServices::CurrencyID::Cash, 0.f);
    // Going to the next aircraft and back shows the rows anew with the empty balance.
    Tap(kNext);
    Tap(kPrev);
    EXPECT_TRUE(Shown(buy + "/AdObj"));
    EXPECT_FALSE(Shown(buy + "/BuyObj"));
    EXPECT_FLOAT_EQ(currency->GetCurrencyAmount(MyServices::CurrencyID::Cash), 0.f);
}

TEST_F(MenuTest, ArrowsBrowseTheAircraftAndOnlyAnUnlockedOneFlies) {
    ASSERT_EQ(ActiveIndex(), 0);
    Tap(kNext);
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_TRUE(Shown(kRankLock)) << "the next aircraft needs a higher rank";
    // The plate counts from one: the rank it calls 3 is met by currentRankIndex 2, as set further
    // down.
    EXPECT_EQ(Automation::WidgetText(game.Engine(), std::string(kRankLock) + "/RequiredRankText"), "Rank 3");
    EXPECT_FALSE(Shown(kExtraCash));
    Tap(kPrev);
    EXPECT_EQ(ActiveIndex(), 0);
    EXPECT_FALSE(Shown(kRankLock));

    // Reaching the rank of the second aircraft: the next press shows it first, once.
    Data().currentRankIndex = 2;
    Tap(kNext);
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_FALSE(Shown(kRankLock));
    // The same press a second time tells the one-off showing from normal browsing: were the new
    // aircraft still being offered, the index would stay at 1.
    Tap(kNext);
    EXPECT_EQ(ActiveIndex(), 2) << "shown once; afterwards the arrows move as pressed";
    EXPECT_TRUE(Shown(kRankLock));

    // Starting the mission from a locked aircraft flies the best one the player may fly.
    Tap(kMenuOperationButton);
    ASSERT_TRUE(game.StepUntilState<Infrastructure::LoadLevelState>(10.f));
    // Asked for after the mission has begun to load, since starting it from a locked aircraft is
    // what changes the active one. The third aircraft was on show when the button was pressed.
    const auto* active = MenuService<MyServices::AircraftsService>()->GetActiveAircraftConfig();
    ASSERT_NE(active, nullptr);
    EXPECT_FALSE(UI::MenuOperationScreen::IsLocked(*active, Data().currentRankIndex));
}

// The rank index is set to 30 so that a rank too low is not what keeps the lock on; isFake is.
TEST_F(MenuTest, APlaceholderAircraftStaysLockedWhateverTheRank) {
    Data().currentRankIndex = 30;
    const auto& configs = MenuService<MyServices::StaticDataService>()
                              ->GetMainGameConfig()
                              ->aircraftsPackConfig.aircraftsConfigs;
    // Reads the active index again after each press instead of counting presses, so it holds even
    // if an arrow jumps to a newly unlocked aircraft. It stops on the last one at the latest, and
    // the assertion below then tells whether a placeholder was found.
    while (ActiveIndex() + 1 < static_cast<int>(configs.size()) && !configs[ActiveIndex()]->isFake)
        Tap(kNext);
    ASSERT_TRUE(configs[ActiveIndex()]->isFake);
    EXPECT_TRUE(Shown(kRankLock));
    EXPECT_FALSE(Shown(kExtraCash));
}

// An advertisement pays on two conditions: it was watched as far as the reward, and it has been
// closed. The test checks the moments in between as well as the result.
TEST_F(MenuTest, WatchedAdvertisementsPayTheExtraCashOnceAndRaiseAnUnaffordableUpgrade) {
    auto* currency = MenuService<MyServices::CurrencyService>();
    auto* upgrades = MenuService<MyServices::UpgradesService>();
    currency->SetCurrencyAmount(MyServices::CurrencyID::Cash, 0.f);
    const int reward = MenuService<MyServices::StaticDataService>()->GetMainGameConfig()->menuAdCashReward;
    EXPECT_EQ(Automation::WidgetText(game.Engine(), kExtraCash), std::to_string(reward));

    PressForAdvertisement(kExtraCash);
    const std::string burst = std::string(kOperation) + "/ExtraCashGot";
    // Waits for the reward by the countdown's text instead of through FinishAdvertisement, because
    // the advertisement must stay open for the check that the burst holds back.
    ASSERT_TRUE(game.StepUntil(
        [this] { return Automation::WidgetText(game.Engine(), "AdWindow/Countdown") == "Reward earned"; },
        60.f));
    game.Step(0.3f);
    EXPECT_FALSE(Shown(burst)) << "the payout's burst does not play behind the advertisement";
    // False, since the reward has been earned above; this merely closes the window.
    FinishAdvertisement(false);
    EXPECT_FLOAT_EQ(currency->GetCurrencyAmount(MyServices::CurrencyID::Cash), static_cast<float>(reward));
    EXPECT_TRUE(Shown(burst)) << "it plays once the advertisement has closed";
    // The burst is short: it shows within 0.1 seconds of closing and has gone 0.7 seconds later.
    game.Step(0.7f);
    EXPECT_FALSE(Shown(burst));
    EXPECT_FALSE(Shown(kExtraCash)) << "offered once per run";
    Tap(kNext);
    Tap(kPrev);
    EXPECT_FALSE(Shown(kExtraCash)) << "not even for another aircraft";

    // Cash short of the price: the advertisement pays for the level; one left early pays nothing.
    currency->SetCurrencyAmount(MyServices::CurrencyID::Cash, 0.f);
    const auto type = upgrades->CurrentUpgradesPackConfig()->upgradeConfigs.back().upgradeType;
    const std::string buy =
        std::string(kOperation) + "/Upgrades/" + engine::json::EnumName(type) + "/BuyButton";
    const int level = upgrades->GetUpgradeData(type).upgradeLevel;
    // The same button is tried twice, left early and then watched, so the level gained can come
    // from nothing but the reward.
    PressForAdvertisement(buy);
    FinishAdvertisement(false);
    EXPECT_EQ(upgrades->GetUpgradeData(type).upgradeLevel, level);
    PressForAdvertisement(buy);
    FinishAdvertisement(true);
    EXPECT_EQ(upgrades->GetUpgradeData(type).upgradeLevel, level + 1);
    // The balance was zero and stays there: the level is given, not bought with cash paid out
    // first.
    EXPECT_FLOAT_EQ(currency->GetCurrencyAmount(MyServices::CurrencyID::Cash), 0.f);
}

// The player is given plenty of cash first, so a refused press is down to the lock and not to the
// price.
TEST_F(MenuTest, ALockedAircraftsUpgradeRowsTakeNoPresses) {
    auto* upgrades = MenuService<MyServices::UpgradesService>();
    MenuService<MyServices::CurrencyService>()->SetCurrencyAmount(MyServices::CurrencyID::Cash, 100000.f);
    Tap(kNext);
    ASSERT_TRUE(Shown(kRankLock));
    const auto type = upgrades->CurrentUpgradesPackConfig()->upgradeConfigs.front().upgradeType;
    const std::string buy =
        std::string(kOperation) + "/Upgrades/" + engine::json::EnumName(type) + "/BuyButton";
    const int level = upgrades->GetUpgradeData(type).upgradeLevel;
    EXPECT_FALSE(Automation::IsReachable(game.Engine(), buy)) << "the lock covers the button";
    // Sends the touch at the button's place without asking that it be reachable, as the lock in
    // front of it is the point of the test.
    Automation::TapWidget(game.Engine(), *driver, buy);
    game.StepFrames(3);
    EXPECT_EQ(upgrades->GetUpgradeData(type).upgradeLevel, level);
    EXPECT_FLOAT_EQ(
        MenuService<MyServices::CurrencyService>()->GetCurrencyAmount(MyServices::CurrencyID::Cash),
        100000.f);
}

TEST_F(MenuTest, TheBaseSectionEntersAndLeavesTheBaseAroundItsWindow) {
    // Sections take their lock when the bar opens: reach rank 2, then open the bar again.
    Data().currentRankIndex = 1;
    auto* screens = MenuService<MyServices::ScreensService>();
    // Opening the bar afresh makes it work out its locks again with the new rank; the operation
    // section comes back with it.
    screens->CloseAll();
    game.StepFrames(2);
    screens->Open(ScreenType::MenuControlsScreen);
    game.Step(0.5f);
    ASSERT_FALSE(Shown(std::string(kControls) + "/BaseButton/Locker"));

    // Starts after the bar has been reopened, so the line looked for has to come from the press on
    // the base tab.
    engine::LogCapture log;
    Tap(std::string(kControls) + "/BaseButton");
    EXPECT_TRUE(log.Contains("Open base"));
    EXPECT_EQ(Controls()->OpenedScreen(), ScreenType::MenuBaseScreen);
    // The new section counts as opened at once, while the old window needs this time to close.
    game.Step(0.5f);
    EXPECT_EQ(screens->GetWindow(ScreenType::MenuOperationScreen), nullptr) << "the section left closes";

    Tap(kMenuOperationButton);
    EXPECT_EQ(Controls()->OpenedScreen(), ScreenType::MenuOperationScreen);
    EXPECT_NE(screens->GetWindow(ScreenType::MenuOperationScreen), nullptr)
        << "back to operation, no mission";
    // Gives a mission started by mistake time to reach the loading state before its absence is
    // checked.
    game.Step(2.5f);
    EXPECT_FALSE(game.InState<Infrastructure::LoadLevelState>());
}

TEST_F(MenuTest, PressingTheOperationButtonAgainStartsTheMission) {
    auto* menu = game.Engine().FindObjectOfType<Menu::MenuManager>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->CurrentMenuAircraft(), nullptr);
    engine::Transform& aircraft = menu->CurrentMenuAircraft()->transform();
    // A copy, taken before the press, while the reference above keeps following the aircraft as it
    // moves.
    const engine::Vec3 start = aircraft.Position();
    Tap(kMenuOperationButton);
    EXPECT_TRUE(MenuService<MyServices::ScreensService>()->OpenedWindows().empty())
        << "every window closes at once";
    // The aircraft takes off and is still in the shot when the curtain comes, not gone a second before.
    const float departure =
        MenuService<MyServices::StaticDataService>()->GetMainGameConfig()->menuConfig.flyingAwayTime;
    // Looks 0.3 seconds before the departure time is up: with flyingAwayTime at 2 seconds, after
    // 1.7.
    game.Step(departure - 0.3f);
    EXPECT_GT(glm::distance(aircraft.Position(), start), 1.f) << "it is on its way";
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 seen = camera->WorldToViewportPoint(aircraft.Position());
    // Inside the frame means x and y between 0 and 1; z above 0 rules out a point behind the
    // camera, which could project into that range as well.
    EXPECT_TRUE(seen.z > 0.f && seen.x > 0.f && seen.x < 1.f && seen.y > 0.f && seen.y < 1.f)
        << "still in the frame just before the curtain: " << seen.x << "," << seen.y << "," << seen.z;
    ASSERT_TRUE(game.StepUntilState<Infrastructure::LoadLevelState>(10.f));
}

// The section opens from level 3; a restart keeps only the booster of the lowest slot, since every run
// starts with one usable slot.
TEST_F(MenuTest, TheBoostersScreenEquipsUpgradesForCashAndOpensASlotOnlyForAWatchedAdvertisement) {
    // Builds the save the restart will load: a second slot with the shield in it, besides the
    // salvo in the first. The pause is what writes it, so it has to come before Restart.
    auto* boosters = MenuService<MyServices::BoostersService>();
    Data().currentLevelCounter = 3;
    Data().currentRankIndex = 2;
    boosters->AddAdditionalSlot();
    boosters->SelectBooster(1, MyServices::BoosterType::Shield);
    game.Engine().SendApplicationPause(true);
    game.Restart();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
    // The driver from SetUp belonged to the run before the restart.
    driver = &engine::ScriptedInput::Attach(game.Engine(), engine::ScriptedInput::Pointer::Touch);
    ASSERT_TRUE(
        game.StepUntil([this] { return Automation::IsReachable(game.Engine(), kBoostersButton); }, 10.f));
    game.Step(0.5f);
    boosters = MenuService<MyServices::BoostersService>();
    EXPECT_EQ(boosters->BoosterSlotsAmount(), 1);
    // Slots count from 0 here and from 1 in the widget names, so activeSlot 0 is Slot1; -1 means
    // the booster is in no slot.
    EXPECT_EQ(boosters->GetBoosterEntity(MyServices::BoosterType::RocketLaunch)->activeSlot, 0);
    EXPECT_EQ(boosters->GetBoosterEntity(MyServices::BoosterType::Shield)->activeSlot, -1);

    Tap(kBoostersButton);
    game.Step(0.6f);
    const std::string screen = "UIRoot/Windows/BoostersScreen";
    const std::string slots = screen + "/Slots/Slot";
    const std::string list = screen + "/Boosters/";
    const std::string panel = screen + "/UpgradePanel/";
    // Gives an optional, so a widget that is missing fails the comparison instead of passing for
    // an empty text.
    auto text = [&](const std::string& path) { return Automation::WidgetText(game.Engine(), path); };
    ASSERT_TRUE(Shown(screen + "/Title"));
    EXPECT_EQ(text(slots + "1/SlotNumber"), "1st");
    EXPECT_EQ(text(slots + "2/SlotNumber"), "2nd");
    EXPECT_EQ(text(slots + "3/SlotNumber"), "3rd");
    EXPECT_FALSE(Shown(slots + "1/Border/AdIcon"));
    EXPECT_TRUE(Shown(slots + "1/Border/BoosterIcon"));
    EXPECT_TRUE(Shown(slots + "2/Border/AdIcon"));
    EXPECT_TRUE(Shown(slots + "3/Border/AdIcon"));
    // Rank index 2: the salvo (rank 2) is open, the bomb (rank 4) and the shield (rank 5) are not.
    EXPECT_TRUE(Shown(list + "RocketLaunch/Level"));
    EXPECT_EQ(text(list + "RocketLaunch/Level/LevelText"), "1");
    EXPECT_TRUE(Shown(list + "AtomicBomb/Locked"));
    EXPECT_EQ(text(list + "AtomicBomb/Locked/LockedText"), "Rank 4");
    EXPECT_EQ(text(panel + "BoosterTitle"), "Rocket Salvo");
    // The next value shown here, 7, is the one that must turn up as the current value after the
    // purchase.
    EXPECT_EQ(text(panel + "MetricCurrent"), "6");
    EXPECT_EQ(text(panel + "MetricNext"), "7");

    // Paid in cash within the free levels.
    auto* currency = MenuService<MyServices::CurrencyService>();
    currency->SetCurrencyAmount(MyServices::CurrencyID::Cash, 1000.f);
    Tap(list + "RocketLaunch");
    auto* rocket = boosters->GetBoosterEntity(MyServices::BoosterType::RocketLaunch);
    const auto* pack = &boosters->GetBoosterConfig(MyServices::BoosterType::RocketLaunch)->upgradesPackConfig;
    // A booster's cost comes from its own level data and its own pack, both passed in, unlike the
    // aircraft upgrades, which are asked for by type alone.
    const float cost = MenuService<MyServices::UpgradesService>()->GetValue(
        MyServices::UpgradeType::RocketLaunch, MyServices::UpgradeValueType::Cost, 0, &rocket->upgradeData,
        pack);
    // The price shown is what is paid: whole cash, the fraction dropped (the first level costs 202.6).
    ASSERT_GE(cost - std::trunc(cost), 0.5f) << "a price that rounding and paying tell apart";
    // Kept from before the tap, since the label moves on to the next level's price once the
    // upgrade is bought.
    const std::optional<std::string> shown = text(panel + "UpgradeButton/Label");
    EXPECT_EQ(shown, Helpers::TextHelper::FormatCurrency(std::trunc(cost), MyServices::CurrencyID::Cash));
    Tap(panel + "UpgradeButton");
    EXPECT_EQ(rocket->upgradeData.upgradeEntities.front().upgradeLevel, 2);
    EXPECT_FLOAT_EQ(currency->GetCurrencyAmount(MyServices::CurrencyID::Cash), 1000.f - std::trunc(cost));
    // Ties the label to the cash that left: 202.6 is shown as 202, and 1000 goes down to 798.
    EXPECT_EQ(shown, Helpers::TextHelper::FormatCurrency(
                         1000.f - currency->GetCurrencyAmount(MyServices::CurrencyID::Cash),
                         MyServices::CurrencyID::Cash));
    EXPECT_EQ(text(panel + "MetricCurrent"), "7");
    // Cash gone without a word (as the daily reward pays without one): the next level is offered for an
    // advertisement, then, with the cash back, for its price again.
    currency->SetCurrencyAmount(MyServices::CurrencyID::Cash, 1.f);
    // Nothing tells the screen of the change, so it has to notice the balance by itself within
    // these frames.
    game.StepFrames(2);
    EXPECT_EQ(text(panel + "UpgradeButton/Label"), "Free");
    currency->SetCurrencyAmount(MyServices::CurrencyID::Cash, 1000.f);
    game.StepFrames(2);
    EXPECT_NE(text(panel + "UpgradeButton/Label"), "Free");

    // A locked slot: a closed advertisement opens nothing, a watched one opens one more slot.
    PressForAdvertisement(slots + "2/Border");
    FinishAdvertisement(false);
    EXPECT_EQ(boosters->BoosterSlotsAmount(), 1);
    PressForAdvertisement(slots + "2/Border");
    FinishAdvertisement(true);
    // Time for the screen to show the newly opened slot before its icons and its list are checked.
    game.Step(0.6f);
    EXPECT_EQ(boosters->BoosterSlotsAmount(), 2);
    EXPECT_FALSE(Shown(slots + "2/Border/AdIcon"));
    EXPECT_TRUE(Shown(slots + "3/Border/AdIcon"));
    // The second slot's list leaves out the salvo of the first; the empty slot shows the hint.
    EXPECT_FALSE(Shown(list + "RocketLaunch"));
    EXPECT_TRUE(Shown(screen + "/NoSelectedBooster"));
    // The press lands on the lock, so the slot stays empty and the bomb keeps its -1.
    Tap(list + "AtomicBomb");
    EXPECT_EQ(boosters->GetBoosterEntity(MyServices::BoosterType::AtomicBomb)->activeSlot, -1)
        << "a locked booster is covered by its lock";
}

TEST_F(MenuTest, EveryMenuWindowAndTheAdvertisementFitTheScreenUprightAndInLandscape) {
    // The advertisement is opened first so that both trees have something on show: it lives under
    // AdWindow, a root of its own beside UIRoot.
    PressForAdvertisement(kExtraCash);
    for (const engine::Vec2& size : testing_support::kCommonScreenSizes) {
        testing_support::ResizeScreen(game, size);
        game.StepFrames(2);
        for (const char* root : {"UIRoot", "AdWindow"}) {
            const engine::GameObject* object = game.Engine().Find(root);
            ASSERT_NE(object, nullptr) << root;
            const std::vector<std::string> outside =
                testing_support::ShownOutsideScreen(object->transform(), size);
            EXPECT_TRUE(outside.empty())
                << size.x << "x" << size.y << " " << root << ": " << testing::PrintToString(outside);
        }
    }
    // Closes the advertisement, which was needed just for its layout.
    FinishAdvertisement(false);
}

} // namespace

// The sea is solid water: a ray through the middle of the screen meets it at the water line on the water
// layer, its collider spans the sea, and a mine falling at speed onto it is heard there.
TEST(MenuSea, AimRaysAndFastFallsMeetTheWater) {
    // Made here instead of taken from MenuTest, as no touches are needed and the menu state is
    // enough for the sea to exist.
    testing_support::GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
    engine::Engine& e = game.Engine();
    engine::GameObject* sea = e.Find("Sea");
    ASSERT_NE(sea, nullptr);
    auto& physics = engine::PhysicsWorld::Of(e);
    EXPECT_EQ(sea->layer, *physics.Layers().Find("Water"));
    const engine::Bounds extent = Helpers::ProceduralModels::SeaBounds(*sea);
    // The top of the sea's bounds is the water line, at height 0; the ray below has to meet it at
    // that same height.
    EXPECT_NEAR(extent.Max().y, 0.f, 1e-4f);
    EXPECT_NEAR(extent.Size().x, 3000.f, 1e-2f);

    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // Half the screen size in pixels is its centre: on 1080 by 1920 that is 540, 960.
    const engine::Ray aim = camera->ScreenPointToRay(engine::RenderSystem::Of(e).ScreenSize() * 0.5f);
    engine::RaycastHit hit;
    // The mask leaves out the other layers, so an aircraft or anything else in front of the camera
    // cannot take the hit.
    ASSERT_TRUE(physics.Raycast(aim, hit, engine::kInfinity, physics.Layers().Mask({"Water"})));
    EXPECT_EQ(&hit.collider->gameObject(), sea);
    EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);

    // Records the name of what the mine entered; it stays empty if the fall goes unnoticed.
    struct Splash : engine::Component {
        std::string what;
        void OnTriggerEnter(engine::Collider& other) override { what = other.gameObject().name; }
    };
    engine::GameObject* mine = e.CreateGameObject("Mine");
    mine->transform().localPosition = engine::Vec3(5.f, 30.f, 5.f);
    // A trigger reports through OnTriggerEnter, which is what Splash listens to.
    mine->AddComponent<engine::SphereCollider>(0.1f)->SetIsTrigger(true);
    // At 60 frames a second this is 2.5 units a frame against a radius of 0.1, so a thin surface
    // could be skipped between two frames. The drop of 30 units takes at most 0.2 seconds, 12 of
    // the 20 frames stepped below.
    mine->AddComponent<engine::Rigidbody>()->SetVelocity(engine::Vec3(0.f, -150.f, 0.f));
    auto* splash = mine->AddComponent<Splash>();
    game.StepFrames(20);
    EXPECT_EQ(splash->what, "Sea");
}
