/*
 * Plays the daily reward popup through claiming, reopening, midnight, resizing and its opening and
 * closing animations. DailyRewardTest ties the calendar to the engine's virtual time before the
 * menu is set up, so stepping the game also moves the day on. The tests press widgets by their
 * path, step the game, and compare what is shown with the game data, the cash balance and the
 * config. The layout and animation tests use the plain menu fixture, since they need no particular
 * date.
 */
#include "MenuPanelsFixture.h"

namespace menu_panels_tests {

// The clock the daily rewards read runs with the game's own: a minute of virtual time is a minute of
// the day.
class DailyRewardTest : public MenuPanelsTest {
protected:
    void SetUp() override {
        // Twenty seconds before midnight, so the day can change within a short run. The steps
        // ahead of the midnight wait in the first test add up to 8.2 seconds, besides the set-up
        // and the taps; much longer ones would cross midnight too early.
        const auto start = engine::DateTime::FromLocal(2026, 3, 10, 23, 59, 40);
        ASSERT_TRUE(start.has_value());
        const auto base = start->ToTimePoint();
        engine::DateTime::SetClockOverride([this, base] {
            const double seconds = game.Engine().time().time;
            return base + std::chrono::duration_cast<engine::DateTime::Clock::duration>(
                              std::chrono::duration<double>(seconds));
        });
        // Runs after the override is in place, so whatever the base set-up starts reads this date
        // from the outset.
        MenuPanelsTest::SetUp();
    }
    // What the countdown must read now, to the second: it ticks once a second, and the whole seconds
    // of the service's countdown and of the calendar fall a fraction apart.
    void ExpectCountdownToMidnight() {
        const int64_t left = engine::DateTime::TotalSecondsBetween(engine::DateTime::Now(),
                                                                   engine::DateTime::Today().AddDays(1));
        const std::string shown = Text(std::string(kDaily) + "/TimerText");
        const auto reads = [](int64_t s) {
            return "Next reward in " + Helpers::TextHelper::FormatTime(static_cast<float>(s), true);
        };
        // With 8 seconds left, the texts for 7, 8 and 9 all pass.
        EXPECT_TRUE(shown == reads(left - 1) || shown == reads(left) || shown == reads(left + 1))
            << shown << " with " << left << " s to midnight";
    }
    float Cash() {
        return PanelsService<MyServices::CurrencyService>()->GetCurrencyAmount(MyServices::CurrencyID::Cash);
    }
};

TEST_F(DailyRewardTest, TodaysRewardIsClaimedOnceAndTheNextDayBringsTheNext) {
    // Opened before the first press, so the sprite check at the end covers the whole test.
    engine::LogCapture log;
    const auto& days = PanelsService<MyServices::StaticDataService>()
                           ->GetMainGameConfig()
                           ->uiGeneralConfig.dailyRewardPackConfig.dayConfigs;
    // Both days[0] and days[1] are read below.
    ASSERT_GE(days.size(), 2u);
    const std::string dot = std::string(kDailyButton) + "/Notification";
    EXPECT_TRUE(Shown(dot)) << "a reward waits";
    Tap(kDailyButton);
    game.Step(0.6f);
    const std::string claim = std::string(kDaily) + "/ClaimButton";
    const std::string collected = std::string(kDaily) + "/RwButton";
    const std::string dayPath = std::string(kDaily) + "/Days/Day";
    ASSERT_TRUE(Automation::IsReachable(game.Engine(), claim));
    EXPECT_FALSE(Shown(collected));
    EXPECT_TRUE(Shown(dayPath + std::to_string(days.size())));
    EXPECT_EQ(Text(dayPath + "1/AmountText"), Helpers::TextHelper::FormatReward(days[0].reward));
    EXPECT_FALSE(Shown(dayPath + "1/Claimed"));
    EXPECT_TRUE(Shown(dayPath + "1/Today"));
    // No countdown while the day's reward waits: it would read as if nothing were to be had yet.
    EXPECT_EQ(Text(std::string(kDaily) + "/TimerText"), UI::DailyRewardScreen::kRewardReadyText);
    game.Step(2.f);
    EXPECT_EQ(Text(std::string(kDaily) + "/TimerText"), UI::DailyRewardScreen::kRewardReadyText);

    Tap(claim);
    ExpectCountdownToMidnight();
    game.Step(2.f);
    ExpectCountdownToMidnight();
    EXPECT_TRUE(Data().dailyRewardData.claimedToday);
    EXPECT_TRUE(Shown(dayPath + "1/Claimed"));
    EXPECT_FALSE(Shown(dayPath + "2/Claimed"));
    EXPECT_FALSE(Shown(claim));
    EXPECT_TRUE(Shown(collected));
    game.Step(2.f);
    // The exact comparisons rest on the player starting with no cash: the balance after the claim
    // is then the reward itself.
    const float first = days[0].reward.amount;
    EXPECT_FLOAT_EQ(Cash(), first);
    EXPECT_EQ(Text(std::string(kDaily) + "/Balance/Amount"),
              Helpers::TextHelper::FormatCurrency(first, MyServices::CurrencyID::Cash));
    EXPECT_EQ(Text(kCash), Helpers::TextHelper::FormatCurrency(first, MyServices::CurrencyID::Cash))
        << "the menu's balance catches up once the icons are in";
    EXPECT_FALSE(Shown(dot));
    Automation::TapWidget(game.Engine(), *driver, collected);
    game.StepFrames(3);
    EXPECT_FLOAT_EQ(Cash(), first) << "the day's reward is paid once";

    // Shut and opened again the same day: still collected.
    Tap(std::string(kDaily) + "/CloseButton");
    game.Step(1.f);
    EXPECT_FALSE(Shown(kDaily));
    Tap(kDailyButton);
    game.Step(0.6f);
    EXPECT_FALSE(Shown(claim));
    EXPECT_TRUE(Shown(dayPath + "1/Claimed"));

    // Midnight passes with the popup open: the next day's reward is offered at once.
    ASSERT_TRUE(game.StepUntil([this] { return Data().dailyRewardData.dayCounter == 2; }, 30.f));
    // The 30 seconds allowed above outlast the 20 between the set start and midnight, so the
    // change of day falls inside the wait.
    EXPECT_TRUE(log.Contains("Move to next day"));
    // Just over a second, so that the popup's once-a-second tick has come round since the day
    // changed.
    game.Step(1.1f);
    EXPECT_FALSE(Data().dailyRewardData.claimedToday);
    EXPECT_TRUE(Shown(dayPath + "1/Claimed"));
    EXPECT_FALSE(Shown(dayPath + "2/Claimed"));
    EXPECT_TRUE(Shown(dayPath + "2/Today"));
    EXPECT_EQ(Text(std::string(kDaily) + "/TimerText"), UI::DailyRewardScreen::kRewardReadyText);
    Tap(claim);
    game.Step(2.f);
    // The two days add up: rewards of 100 and 150 would leave 250.
    EXPECT_FLOAT_EQ(Cash(), first + days[1].reward.amount);
    EXPECT_EQ(Text(kCash), Helpers::TextHelper::FormatCurrency(first + days[1].reward.amount,
                                                               MyServices::CurrencyID::Cash));
    EXPECT_FALSE(log.Contains("There is no sprite named"))
        << "every picture of the popup and the bar is drawn";
}

} // namespace menu_panels_tests

namespace menu_panels_tests {

// The daily cash claimed over the operation screen makes an upgrade affordable: its row shows the buy badge
// for the balance the player now has, not the advertisement badge of the balance before.
TEST_F(DailyRewardTest, CashClaimedOverTheUpgradesTurnsAnAffordableRowsBadgeToBuy) {
    auto* operation = dynamic_cast<UI::MenuOperationScreen*>(
        PanelsService<MyServices::ScreensService>()->GetWindow(UI::ScreenType::MenuOperationScreen));
    ASSERT_NE(operation, nullptr);
    // With no rows the search below would leave cheapest null, and it is dereferenced afterwards.
    ASSERT_FALSE(operation->CurrentUpgradeItems().empty());
    UI::UpgradeItem* cheapest = nullptr;
    float cost = 0.f;
    for (UI::UpgradeItem* row : operation->CurrentUpgradeItems()) {
        const float c = PanelsService<MyServices::UpgradesService>()->GetValue(
            row->Config()->upgradeType, MyServices::UpgradeValueType::Cost);
        // The first row is taken whatever its cost; a later one replaces it if strictly cheaper,
        // so equal prices keep the earlier row.
        if (!cheapest || c < cost) {
            cheapest = row;
            cost = c;
        }
    }
    // The starting balance is worked back from this reward. With a cost of 120.4 and a reward of
    // 100 the player starts with 121 + 1 - 100 = 22, too little, and has 122 after the claim, just
    // enough.
    const float reward = PanelsService<MyServices::StaticDataService>()
                             ->GetMainGameConfig()
                             ->uiGeneralConfig.dailyRewardPackConfig.dayConfigs.at(0)
                             .reward.amount;
    // Short of the price until the day's reward comes.
    PanelsService<MyServices::CurrencyService>()->SetCurrencyAmount(MyServices::CurrencyID::Cash,
                                                                    std::ceil(cost) + 1.f - reward);
    // The balance was set directly, so the rows get two frames to follow it before their badges
    // are read.
    game.StepFrames(2);
    ASSERT_TRUE(cheapest->adObj->ActiveSelf());
    ASSERT_FALSE(cheapest->buyObj->ActiveSelf());
    Tap(kDailyButton);
    game.Step(0.6f);
    Tap(std::string(kDaily) + "/ClaimButton");
    game.Step(2.f);
    ASSERT_GE(Cash(), cost);
    EXPECT_TRUE(cheapest->buyObj->ActiveSelf());
    EXPECT_FALSE(cheapest->adObj->ActiveSelf());
}

// Settings and popup are open together, and the whole UIRoot tree is measured at each size, so a
// failure names the widgets that stick out.
TEST_F(MenuPanelsTest, TheDailyRewardsAndTheOpenSettingsFitTheScreenUprightAndInLandscape) {
    Tap(std::string(kSettings) + "/OpenButton");
    Tap(kDailyButton);
    game.Step(0.6f);
    ASSERT_TRUE(Shown(std::string(kDaily) + "/ClaimButton"));
    for (const engine::Vec2& size : testing_support::kCommonScreenSizes) {
        testing_support::ResizeScreen(game, size);
        game.StepFrames(2);
        const std::vector<std::string> outside =
            testing_support::ShownOutsideScreen(game.Engine().Find("UIRoot")->transform(), size);
        EXPECT_TRUE(outside.empty()) << size.x << "x" << size.y << ": " << testing::PrintToString(outside);
    }
}

} // namespace menu_panels_tests

namespace menu_panels_tests {

// The moments checked are fractions of screenShowDuration, so they move with the config.
TEST_F(MenuPanelsTest, TheDailyPopupGrowsAfterHalfItsShowAndShrinksBeforeItFades) {
    const float show = Service<MyServices::StaticDataService>()->GetMainGameConfig()->screenShowDuration;
    ASSERT_GT(show, 0.1f);
    Tap(kDailyButton);
    engine::GameObject* panel = ObjectAt(game.Engine(), kDaily);
    ASSERT_NE(panel, nullptr);
    auto scale = [&] { return panel->transform().localScale.x; };
    // Stops short of the half by three frames and another 0.05 seconds. With a show of 0.5 seconds
    // the step is 0.25 - 0.05 - 0.05 = 0.15.
    game.Step(show * 0.5f - 3.f / 60.f - 0.05f);
    EXPECT_NEAR(scale(), 0.f, 1e-3f) << "the panel waits for half the show";
    // Together with the step before, nearly one and a half shows have passed, enough for growth
    // that starts at the half to finish.
    game.Step(show);
    EXPECT_NEAR(scale(), 1.f, 1e-3f);

    engine::GameObject* window = ObjectAt(game.Engine(), "UIRoot/Popups/DailyRewardScreen");
    auto* group = window->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    Tap(std::string(kDaily) + "/CloseButton");
    // Early enough to catch the panel part-way down while the window's group is still opaque.
    game.Step(show * 0.25f);
    EXPECT_LT(scale(), 1.f) << "closing shrinks the panel first";
    EXPECT_FLOAT_EQ(group->alpha, 1.f) << "before the fade";
    ASSERT_TRUE(game.StepUntil([this] { return !Shown(kDaily); }, 5.f));
}

} // namespace menu_panels_tests
