/*
 * Plays levels through to a win or a loss, follows the end screens back to the menu, and compares
 * screen texts, live balances and the save file with the rewards of the level. The tests share one
 * order: start the level, note the balances, end it, copy its rewards, then let the screens pay
 * out. Balances have to be read before the end and rewards before the screens take over, because
 * the later expectations are sums of the two. Leaving the end screen leads to the menu, where the
 * file must agree with the live data.
 */
#include "LevelEndFixture.h"

#include "Configs/MainGameConfig.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "Global/GlobalVariables.h"
#include "Helpers/TextHelper.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/LevelState.h"
#include "Infrastructure/States/MenuState.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "UI/Screens/InGame/InGameScreen.h"
#include "UI/Screens/LevelEnd/DestroyedObjectsPanel.h"
#include "UI/Screens/LevelEnd/WinScreen.h"
#include "engine/core/Engine.h"
#include "engine/json/Enum.h"
#include "engine/ui/UIAutomation.h"

#include <cmath>

using namespace screens_test;
using MyServices::CurrencyID;
using UI::ScreenType;

namespace {

// The tests read its running number of interstitial requests before and after an action and
// compare the difference.
Quillo::QuilloToolKit::Runtime::AdManager* Ads() {
    return Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().adManager();
}

template <class T> T* Service() {
    return Infrastructure::AllServices::Container().Single<T>();
}

// Expected texts go through the game's own formatter, so the tests check which amount is shown and
// do not repeat the formatting rules.
std::string Count(int value, CurrencyID id) {
    return Helpers::TextHelper::FormatCurrency(value, id);
}

class LevelEndFlowTest : public LevelEndTest {
protected:
    // Looks the window up on each call instead of keeping a pointer, so polling code can test for
    // null while the screen opens or goes away.
    UI::WinScreen* Win() {
        UI::WinScreen* screen = nullptr;
        Service<MyServices::ScreensService>()->TryGetWindow(ScreenType::WinScreen, screen);
        return screen;
    }
    // Through the pre-win screen to the win screen's offer.
    void OpenWinScreen() {
        // The button has to be reachable before it is tapped, as the pre-win screen is not up in
        // the frame in which the level ends.
        WaitUntilReachable(kPreWinContinue);
        Tap(kPreWinContinue);
        ASSERT_NE(Win(), nullptr);
        ASSERT_TRUE(game.StepUntil([this] { return Win() && Win()->IsMultiplyOffered(); }, 20.f));
        // The counts have run their course by the time the offer stands.
        game.Step(1.5f);
    }
    // Takes a path relative to the win screen: "Rank/XpAmount" reads
    // "UIRoot/Windows/WinScreen/Rank/XpAmount".
    std::string WinText(const std::string& path) { return TextOf(std::string(kWin) + "/" + path); }
};

TEST_F(LevelEndFlowTest, AWonLevelCountsUpRanksUpPagesTheKindsAndReturnsToTheMenuWithTheFileInStep) {
    auto* currency = Service<MyServices::CurrencyService>();
    const auto& ranks = Service<MyServices::StaticDataService>()->GetMainGameConfig()->ranksPackConfig;
    PlayLevel(kDestroyAllLevel);
    // A few experience short of the next rank.
    Data().currentRankIndex = 0;
    // Leaves the balance 5 below the first threshold, so a reward of 12 would end 7 above it. The
    // assertion that more than 5 is earned keeps this setup meaningful.
    currency->SetCurrencyAmount(CurrencyID::Xp, static_cast<float>(ranks.requiredXp[0] - 5));
    const float cashBefore = Live(CurrencyID::Cash);
    const float gemsBefore = Live(CurrencyID::Gem);

    DestroyTargets(GameplayCore::TeamType::Enemy);
    ASSERT_FALSE(Level()->IsLevel());
    // A copy taken by value while the level still holds its rewards; the checks below use it after
    // the level's objects are gone.
    const MyServices::LevelRewards rewards = Rewards();
    // With a reward of zero, the payment checks further down would pass even if nothing were paid.
    ASSERT_GT(rewards.TotalXpAmount(), 5);
    ASSERT_GT(rewards.enemiesCashAmount, 0);
    ASSERT_GT(rewards.gemsAmount, 0);
    EXPECT_FALSE(Global::GlobalVariables::canSaveOnAppPause) << "the level end's copy is the save for now";
    EXPECT_FLOAT_EQ(Live(CurrencyID::Cash), cashBefore) << "nothing is paid before the win screen";

    OpenWinScreen();
    EXPECT_EQ(WinText("LevelCompleted"), "Level " + std::to_string(kDestroyAllLevel) + " complete");
    EXPECT_EQ(WinText("Rank/XpAmount"), "+" + Count(rewards.TotalXpAmount(), CurrencyID::Xp) + "xp");
    EXPECT_EQ(WinText("LevelRewards/XpReward"), Count(rewards.TotalXpAmount(), CurrencyID::Xp));
    EXPECT_EQ(WinText("LevelRewards/GemsReward"), Count(rewards.gemsAmount, CurrencyID::Gem));
    EXPECT_EQ(WinText("LevelRewards/CashReward"), Count(rewards.enemiesCashAmount, CurrencyID::Cash));
    // The offer shows the doubled total, not the extra part: a reward of 50 is offered as 100.
    EXPECT_EQ(WinText("Multiply/CashReward"), Count(rewards.enemiesCashAmount * 2, CurrencyID::Cash));
    // The experience passed the threshold: the rank rose, and the bar shows what is left over.
    EXPECT_EQ(Data().currentRankIndex, 1);
    // The rank index counts from zero and the title from one, so index 1 reads "Rank 2".
    EXPECT_EQ(Win()->RankUpsShown(), 1);
    EXPECT_EQ(WinText("Rank/RankTitle"), "Rank 2");
    EXPECT_EQ(WinText("Rank/RankBadge/RankNumber"), "2");
    // The plain rewards are already in the live balances while the offer stands, before either
    // button is pressed.
    EXPECT_FLOAT_EQ(Live(CurrencyID::Cash), cashBefore + rewards.enemiesCashAmount);
    EXPECT_FLOAT_EQ(Live(CurrencyID::Gem), gemsBefore + rewards.gemsAmount);
    EXPECT_TRUE(Global::GlobalVariables::canSaveOnAppPause);
    EXPECT_EQ(Level()->LevelTargetsHolder(), nullptr) << "the level's objects are gone";

    // Four destroyed kinds, three a page: the pages go round.
    auto pageCount = [this] {
        // A missing window or panel gives -1, which keeps it apart from a panel that has no items
        // at the moment.
        return Win() && Win()->destroyedObjectsPanel
                   ? static_cast<int>(Win()->destroyedObjectsPanel->SpawnedItems().size())
                   : -1;
    };
    std::vector<int> pages;
    // Samples the item count and stores it only when it changes, so 3, 3, 3, 1, 1 becomes 3, 1.
    // Waiting for eight entries keeps the panel watched over several changes of page.
    ASSERT_TRUE(game.StepUntil(
        [&] {
            const int n = pageCount();
            if (pages.empty() || pages.back() != n)
                pages.push_back(n);
            return pages.size() >= 8;
        },
        20.f));
    EXPECT_NE(std::find(pages.begin(), pages.end(), 3), pages.end());
    EXPECT_NE(std::find(pages.begin(), pages.end(), 1), pages.end());
    // Looks at the largest count seen, so a page holding all four kinds at once would fail here.
    EXPECT_EQ(*std::max_element(pages.begin(), pages.end()), 3);

    // A double tap leaves once.
    const int menuLoads = LogCount("Entering LoadMenuState");
    const int interstitials = Ads()->interstitialRequests();
    const std::string noThanks = std::string(kWin) + "/NoThanksButton";
    Tap(noThanks);
    // The second tap goes straight to TapWidget instead of through Tap, because the first may
    // already have begun to close the screen.
    engine::ui::Automation::TapWidget(game.Engine(), *driver, noThanks);
    BackToMenu();
    EXPECT_EQ(LogCount("Entering LoadMenuState"), menuLoads + 1);
    // One between the levels as the win screen closes, one as the menu comes back.
    EXPECT_EQ(Ads()->interstitialRequests(), interstitials + 2);

    // The live data and the file agree.
    game.Engine().SendApplicationPause(true);
    // The pause just sent is what asks for a save, and canSaveOnAppPause was seen to be true
    // above. Reading the file before that pause would not test the same write.
    const auto saved = Saved();
    ASSERT_TRUE(saved.has_value());
    for (CurrencyID id : {CurrencyID::Cash, CurrencyID::Gem, CurrencyID::Xp})
        EXPECT_FLOAT_EQ(SavedAmount(*saved, id), Live(id)) << engine::json::EnumName(id);
    EXPECT_EQ(saved->currentRankIndex, Data().currentRankIndex);
    // Winning level 4 must leave 5 in the file, so the next start goes on from there.
    EXPECT_EQ(saved->currentLevelCounter, kDestroyAllLevel + 1);
}

} // namespace

namespace {

TEST_F(LevelEndFlowTest, TheMultiplyAdvertisementPaysTheRewardsOnceMore) {
    PlayLevel(kDestroyAllLevel);
    const float cash = Live(CurrencyID::Cash);
    const float gems = Live(CurrencyID::Gem);
    // Rank and experience are kept together because a rank-up takes its cost out of the experience
    // balance; that balance alone would not show how much was earned.
    const int rank = Data().currentRankIndex;
    const float xp = Live(CurrencyID::Xp);
    DestroyTargets(GameplayCore::TeamType::Enemy);
    const MyServices::LevelRewards rewards = Rewards();
    OpenWinScreen();

    const std::string multiply = std::string(kWin) + "/MultiplyButton";
    PressForAdvertisement(multiply);
    // A second press while the advertisement is up starts nothing more.
    engine::ui::Automation::TapWidget(game.Engine(), *driver, multiply);
    FinishAdvertisement(true);
    game.Step(1.5f);
    EXPECT_FALSE(Shown(multiply)) << "the offer goes once taken";
    EXPECT_FALSE(Shown(std::string(kWin) + "/Multiply"));
    EXPECT_EQ(WinText("NoThanksButton"), "Tap to continue");
    // The first share came with the win screen and the second with the advertisement: starting
    // from 100 with a reward of 30, the balance is 130 at the offer and 160 here.
    EXPECT_FLOAT_EQ(Live(CurrencyID::Cash), cash + 2.f * rewards.enemiesCashAmount);
    EXPECT_FLOAT_EQ(Live(CurrencyID::Gem), gems + 2.f * rewards.gemsAmount);
    EXPECT_EQ(WinText("LevelRewards/CashReward"), Count(rewards.enemiesCashAmount * 2, CurrencyID::Cash));
    EXPECT_EQ(WinText("LevelRewards/GemsReward"), Count(rewards.gemsAmount * 2, CurrencyID::Gem));
    EXPECT_EQ(WinText("LevelRewards/XpReward"), Count(rewards.TotalXpAmount() * 2, CurrencyID::Xp));
    EXPECT_EQ(WinText("Rank/XpAmount"), "+" + Count(rewards.TotalXpAmount() * 2, CurrencyID::Xp) + "xp");
    // Twice the experience went in, rank-ups spending what they needed.
    float spent = 0.f;
    const auto& required =
        Service<MyServices::StaticDataService>()->GetMainGameConfig()->ranksPackConfig.requiredXp;
    // Adds up the cost of each rank gained, so going from index 0 to 2 counts requiredXp[0] and
    // requiredXp[1]. With 20 at the start, a reward of 50 paid twice and a cost of 100, 20 are
    // left; 20 plus the 100 spent equals 20 plus 2 times 50.
    for (int r = rank; r < Data().currentRankIndex; ++r)
        spent += static_cast<float>(required[static_cast<std::size_t>(r)]);
    EXPECT_FLOAT_EQ(Live(CurrencyID::Xp) + spent, xp + 2.f * rewards.TotalXpAmount());

    // After the offer is taken the same button remains the way out, only with its text changed.
    Tap(std::string(kWin) + "/NoThanksButton");
    BackToMenu();
    game.Engine().SendApplicationPause(true);
    const auto saved = Saved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_FLOAT_EQ(SavedAmount(*saved, CurrencyID::Cash), cash + 2.f * rewards.enemiesCashAmount);
    EXPECT_FLOAT_EQ(SavedAmount(*saved, CurrencyID::Gem), gems + 2.f * rewards.gemsAmount);
}

TEST_F(LevelEndFlowTest, ALostDestroyAllLevelRevivesThroughTheAdvertisementAndIsThenWon) {
    PlayLevel(kDestroyAllLevel);
    // The pointer is kept to compare identity after the revive: the screen has to be the same
    // object, not a new one of the same type.
    UI::UIScreenAnimated* inGame = Service<MyServices::ScreensService>()->GetWindow(ScreenType::InGameScreen);
    ASSERT_NE(inGame, nullptr);
    auto* screen = dynamic_cast<UI::InGameScreen*>(inGame);
    ASSERT_NE(screen, nullptr);
    // A copy of the item list, to be compared with the screen's list once the level runs again.
    const auto buttons = screen->SpawnedBoosterItems();
    ASSERT_FALSE(buttons.empty()) << "boosters are on from level 3";
    const float cash = Live(CurrencyID::Cash);

    LoseByAircraft();
    WaitUntilReachable(std::string(kLose) + "/ContinueButton");
    EXPECT_TRUE(Shown(std::string(kLose) + "/ReviveButton"));
    // Leaving the advertisement early changes nothing; the button stays.
    PressForAdvertisement(std::string(kLose) + "/ReviveButton");
    // Closes the window without waiting for the reward, so the level has to stay ended.
    FinishAdvertisement(false);
    EXPECT_FALSE(Level()->IsLevel());
    PressForAdvertisement(std::string(kLose) + "/ReviveButton");
    FinishAdvertisement(true);
    game.Step(1.f);
    EXPECT_TRUE(Level()->IsLevel());
    EXPECT_EQ(Service<MyServices::ScreensService>()->GetWindow(ScreenType::LoseScreen), nullptr);
    EXPECT_EQ(Service<MyServices::ScreensService>()->GetWindow(ScreenType::InGameScreen), inGame)
        << "the same in-game screen fades in again";
    EXPECT_EQ(screen->SpawnedBoosterItems(), buttons);
    EXPECT_FLOAT_EQ(Live(CurrencyID::Cash), cash) << "a revive pays nothing";
    // The revived level still holds back saving on pause, just as the ended one did.
    EXPECT_FALSE(Global::GlobalVariables::canSaveOnAppPause);

    DestroyTargets(GameplayCore::TeamType::Enemy);
    // Read only after this second end, since the enemies are destroyed after the revive and the
    // lost attempt held no reward for them.
    const MyServices::LevelRewards rewards = Rewards();
    OpenWinScreen();
    EXPECT_FLOAT_EQ(Live(CurrencyID::Cash), cash + rewards.enemiesCashAmount) << "paid once, by the win";
    Tap(std::string(kWin) + "/NoThanksButton");
    BackToMenu();
    // No pause is sent here, unlike in the tests above: by the time the menu is back, the file
    // must already hold the payment.
    const auto saved = Saved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_FLOAT_EQ(SavedAmount(*saved, CurrencyID::Cash), Live(CurrencyID::Cash));
}

TEST_F(LevelEndFlowTest, ALostDefendBaseLevelOffersNoReviveAndItsRewardsReachTheLiveDataAndEverySaveAfter) {
    auto* upgrades = Service<MyServices::UpgradesService>();
    PlayLevel(kDefendBaseLevel);
    const float cash = Live(CurrencyID::Cash);
    // One enemy first, then the allied barracks: the base is lost, with a kill to pay for.
    for (GameplayCore::TeamType team : {GameplayCore::TeamType::Enemy, GameplayCore::TeamType::Ally}) {
        // Destroys just the first standing target of the team and leaves the inner loop. The enemy
        // has to come first, because losing the allied barracks ends the level and there would be
        // no kill to pay for.
        for (const auto& handle : Level()->DestroyableObjectsCounter()->AllDestroyableObjects())
            if (handle && handle->TeamType() == team && !handle->WasDestroyed()) {
                handle->MakeDestroyed();
                break;
            }
        // Gives the level two frames to notice the loss before its state is asked for.
        game.StepFrames(2);
        if (!Level()->IsLevel())
            break;
    }
    ASSERT_FALSE(Level()->IsLevel());
    const MyServices::LevelRewards rewards = Rewards();
    ASSERT_GT(rewards.enemiesCashAmount, 0);
    WaitUntilReachable(std::string(kLose) + "/ContinueButton");
    EXPECT_FALSE(Shown(std::string(kLose) + "/ReviveButton"));

    // A double tap goes to the menu once and pays once.
    const int menuLoads = LogCount("Entering LoadMenuState");
    Tap(std::string(kLose) + "/ContinueButton");
    engine::ui::Automation::TapWidget(game.Engine(), *driver, std::string(kLose) + "/ContinueButton");
    BackToMenu();
    EXPECT_EQ(LogCount("Entering LoadMenuState"), menuLoads + 1);
    // Expects one payment after two taps: with 100 at the start and a reward of 40 this is 140,
    // not 180.
    EXPECT_FLOAT_EQ(Live(CurrencyID::Cash), cash + rewards.enemiesCashAmount);
    EXPECT_TRUE(Global::GlobalVariables::canSaveOnAppPause);

    // Buy an upgrade in the menu and pause: the file holds the lost level's rewards and the upgrade.
    const auto type = upgrades->CurrentUpgradesPackConfig()->upgradeConfigs.front().upgradeType;
    const int upgradeLevel = upgrades->GetUpgradeData(type).upgradeLevel;
    Service<MyServices::CurrencyService>()->AddCurrency(CurrencyID::Cash, 5000.f);
    // Read before the tap, since the purchase raises the upgrade's level. The price is cut to a
    // whole number, so 149.8 would be charged as 149.
    const float cost = std::trunc(upgrades->GetValue(type, MyServices::UpgradeValueType::Cost, 0));
    Tap(std::string("UIRoot/Windows/MenuOperationScreen/Upgrades/") + engine::json::EnumName(type) +
        "/BuyButton");
    ASSERT_EQ(upgrades->GetUpgradeData(type).upgradeLevel, upgradeLevel + 1);
    // With 100 at the start, a reward of 40 and a price of 149 this gives 4991. Both the live
    // purchase and the lost level's pay are in it, so dropping either one shows.
    const float afterPurchase = cash + rewards.enemiesCashAmount + 5000.f - cost;
    // The pause writes the file, and the resume that follows lets the game run on into the next
    // level.
    game.Engine().SendApplicationPause(true);
    game.Engine().SendApplicationPause(false);
    auto saved = Saved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_FLOAT_EQ(SavedAmount(*saved, CurrencyID::Cash), afterPurchase);
    // Searches active aircraft only and returns the first entry of the bought type. A result of -1
    // means none was found, and the comparison with the raised level then fails.
    auto savedUpgrade = [&](const Data::DataHolder& holder) {
        for (const auto& aircraft : holder.aircraftsData.aircrafts)
            if (aircraft.isActive)
                for (const auto& upgrade : aircraft.upgradesData.upgradeEntities)
                    if (upgrade.upgradeType == type)
                        return upgrade.upgradeLevel;
        return -1;
    };
    EXPECT_EQ(savedUpgrade(*saved), upgradeLevel + 1);

    // The next level end writes its copy from the live data: both are still there.
    game.Step(0.5f);
    PlayLevel(kDestroyAllLevel);
    DestroyTargets(GameplayCore::TeamType::Enemy);
    const MyServices::LevelRewards next = Rewards();
    // Neither a pause nor the win screen comes before this read. The file already holds the new
    // rewards at the level's end, while the live balance gets them later, on the win screen.
    saved = Saved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_FLOAT_EQ(SavedAmount(*saved, CurrencyID::Cash), afterPurchase + next.enemiesCashAmount);
    EXPECT_EQ(savedUpgrade(*saved), upgradeLevel + 1);
}

} // namespace
