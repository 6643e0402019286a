/*
 * Checks how the daily reward day follows two clocks: the calendar, frozen here through a clock
 * override, and a countdown driven by game frames. Tests write the stored day into the player
 * data, start a fresh service over it and play frames, ticking the service after each one. When
 * the countdown has run out, the calendar decides whether the reward day really advances. The
 * stored date, day counter and claimed flag live in the player data and so carry over from one
 * service to the next.
 */
#include "MyServices/DailyReward/DailyRewardService.h"
#include "ProgressionFixture.h"
#include "engine/platform/DateTime.h"

#include <string>

using engine::DateTime;

namespace progression_test {
namespace {

class DailyRewardTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // Three in the afternoon leaves nine hours to midnight, the 9 * 3600 seconds that several
        // tests expect.
        FreezeClockAt(2026, 3, 10, 15, 0, 0);
    }
    void FreezeClockAt(int y, int mo, int d, int h, int mi, int s) {
        const auto moment = DateTime::FromLocal(y, mo, d, h, mi, s);
        ASSERT_TRUE(moment.has_value());
        const auto point = moment->ToTimePoint();
        // The moment is captured by value, since the override is called long after this function
        // has returned.
        DateTime::SetClockOverride([point] { return point; });
    }
    // A fresh service over the current player data, as at start-up.
    MyServices::DailyRewardService* Start() {
        // Assigning the new service destroys the one from an earlier Start, so pointers kept from
        // before become invalid. The player data is left alone, which lets a test prepare it
        // first.
        owned = std::make_unique<MyServices::DailyRewardService>();
        owned->DeclareOtherServices();
        owned->Initialize();
        service = owned.get();
        return service;
    }
    // Game frames of 1/60 s, each followed by the service's per-frame tick.
    void Play(float seconds) {
        // Rounds to the nearest whole frame: 1.5 s is 90 frames and 0.1 s is 6.
        const int frames = static_cast<int>(seconds * 60.f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Engine().RunFrame(1.f / 60.f);
            service->TimerTick();
        }
    }
    Data::DailyRewardData& Daily() { return Data().dailyRewardData; }
    std::unique_ptr<MyServices::DailyRewardService> owned;
    MyServices::DailyRewardService* service = nullptr;
};

TEST_F(DailyRewardTest, ANewGameStartsItsFirstDayTodayAndCountsDownToMidnight) {
    Start();
    EXPECT_EQ(Daily().todayDate, "2026-03-10T00:00:00");
    EXPECT_EQ(Daily().dayCounter, 1);
    EXPECT_FALSE(Daily().claimedToday);
    EXPECT_FLOAT_EQ(service->CurrentTimer(), 9.f * 3600.f);
}

TEST_F(DailyRewardTest, AtMidnightTheNextDayOfTheCycleOpens) {
    FreezeClockAt(2026, 3, 10, 23, 59, 58);
    Start();
    // Set after Start so that the later check proves the day change cleared it.
    Daily().claimedToday = true;
    Play(1.f);
    EXPECT_EQ(Daily().dayCounter, 1);

    engine::LogCapture log;
    // The countdown still has one second to run when the calendar moves past midnight. The day
    // changes when that second is over, about halfway through the 1.5 s played, and the new
    // countdown then loses the remaining half second.
    FreezeClockAt(2026, 3, 11, 0, 0, 1);
    Play(1.5f);
    EXPECT_EQ(Daily().dayCounter, 2);
    EXPECT_FALSE(Daily().claimedToday);
    EXPECT_EQ(Daily().todayDate, "2026-03-11T00:00:00");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Move to next day"));
    EXPECT_NEAR(service->CurrentTimer(), 86399.f - 0.5f, 0.05f) << "a full day from the new day's start";
}

TEST_F(DailyRewardTest, TheCycleWrapsAfterItsLastDay) {
    ASSERT_EQ(Config().uiGeneralConfig.dailyRewardPackConfig.dayConfigs.size(), 7u);
    const std::pair<int, int> cases[] = {{1, 2}, {6, 7}, {7, 1}, {9, 1}};
    // Day 7 is the last and goes back to 1. A stored 9, beyond the configured days, also goes to 1
    // instead of 10.
    for (auto [before, after] : cases) {
        Daily().dayCounter = before;
        // With yesterday stored, the countdown is already over at start, so the first frame is
        // enough to change the day.
        Daily().todayDate = "2026-03-09T00:00:00";
        Start();
        Play(0.1f);
        EXPECT_EQ(Daily().dayCounter, after) << "from day " << before;
    }
}

} // namespace
} // namespace progression_test

namespace progression_test {
namespace {

TEST_F(DailyRewardTest, AfterDaysAwayTheFirstFrameAdvancesExactlyOneDay) {
    Daily().todayDate = "2026-03-07T00:00:00";
    Daily().dayCounter = 3;
    Daily().claimedToday = true;
    Start();
    // The stored day ended at midnight on 8 March, before the frozen time on the 10th, so the
    // countdown starts below zero.
    EXPECT_LT(service->CurrentTimer(), 0.f);
    engine::LogCapture log;
    Play(2.f);
    EXPECT_EQ(Daily().dayCounter, 4);
    EXPECT_FALSE(Daily().claimedToday);
    // The date jumps straight to today while the counter goes from 3 to 4, so the next frames find
    // nothing more to advance.
    EXPECT_EQ(Daily().todayDate, "2026-03-10T00:00:00");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "one day change, not one per day away";
    EXPECT_NEAR(service->CurrentTimer(), 9.f * 3600.f - 2.f, 0.05f);
}

TEST_F(DailyRewardTest, AnUnreadableOrFutureDayRestartsFromTodayWithoutAdvancing) {
    for (const char* stored :
         {"10/03/2026 00:00:00", "garbage", "2026-02-30T00:00:00", "2026-03-12T00:00:00"}) {
        Daily().todayDate = stored;
        Daily().dayCounter = 5;
        Daily().claimedToday = true;
        Start();
        Play(0.5f);
        EXPECT_EQ(Daily().todayDate, "2026-03-10T00:00:00") << stored;
        EXPECT_EQ(Daily().dayCounter, 5) << stored;
        EXPECT_TRUE(Daily().claimedToday) << stored;
    }
}

TEST_F(DailyRewardTest, TheCountdownFollowsGameTimeAndStopsWhenItIsFrozen) {
    Start();
    const float start = service->CurrentTimer();
    Play(10.f);
    EXPECT_NEAR(service->CurrentTimer(), start - 10.f, 1e-2f);
    // With a time scale of 0 frames still run and the service is still ticked, but no game time
    // passes, so the countdown must hold.
    Engine().time().timeScale = 0.f;
    Play(10.f);
    EXPECT_NEAR(service->CurrentTimer(), start - 10.f, 1e-2f);
}

TEST_F(DailyRewardTest, ACountdownAheadOfAFrozenCalendarDoesNotSkipADay) {
    // The wall clock stands still a second before midnight while the game keeps running: the countdown
    // runs out again and again, but the calendar day never changes, so neither does the reward day.
    FreezeClockAt(2026, 3, 10, 23, 59, 59);
    Start();
    engine::LogCapture log;
    Play(5.f);
    EXPECT_EQ(Daily().dayCounter, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    // Each time the countdown runs out it is set again from the frozen clock, which is still one
    // second before midnight, so it does not stay below zero.
    EXPECT_GT(service->CurrentTimer(), 0.f);
}

} // namespace
} // namespace progression_test
