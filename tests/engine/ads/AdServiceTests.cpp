/*
 * Runs the advertisement service on simulated frames and compares the callbacks it raises, as an
 * ordered list of text lines, with the expected sequence. The fixture sets known latencies and
 * subscribes its recorders before each test. Step moves the clock to just before or just after a
 * deadline, and StartAndLoad gives a test two ready units with an empty record. The expected lists
 * therefore check order and count as well as content.
 */
#include "engine/ads/AdService.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr const char* Inter = "inter-unit";
constexpr const char* Rewarded = "rewarded-unit";
constexpr const char* Banner = "banner-unit";

// Records every callback of the service as one line, in the order they arrive.
class AdServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Several tests provoke failures, so console logging is off until TearDown turns it on
        // again for the tests that follow.
        Log::SetConsoleEnabled(false);
        AdServiceConfig config;
        config.initializeSeconds = 0.25f;
        config.loadSeconds = 0.5f;
        config.interstitialSeconds = 5.f;
        config.rewardedSeconds = 15.f;
        config.bannerRetrySeconds = 10.f;
        ads.Configure(config);
        Record(ads.interstitial, "inter");
        Record(ads.rewarded, "rewarded");
        // The reward callback is wired up for this format alone, so it stays outside Record; label
        // "reward" with amount 1 is recorded as "rewarded.reward reward 1".
        ads.rewarded.onAdReceivedReward.AddListener(
            [this](const std::string&, const AdReward& r, const AdInfo&) {
                calls.push_back("rewarded.reward " + r.label + " " + std::to_string(r.amount));
            });
        ads.banner.onAdLoaded.AddListener(
            [this](const std::string&, const AdInfo&) { calls.push_back("banner.loaded"); });
        ads.banner.onAdLoadFailed.AddListener(
            [this](const std::string&, const AdError&) { calls.push_back("banner.loadFailed"); });
        ads.banner.onAdRevenuePaid.AddListener(
            [this](const std::string&, const AdInfo&) { calls.push_back("banner.paid"); });
        ads.onSdkInitialized.AddListener([this] { calls.push_back("initialized"); });
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    // The kind is captured by value because the listeners run after this call has returned.
    void Record(FullscreenAdCallbacks& c, const std::string& kind) {
        c.onAdLoaded.AddListener(
            [this, kind](const std::string&, const AdInfo&) { calls.push_back(kind + ".loaded"); });
        c.onAdLoadFailed.AddListener([this, kind](const std::string&, const AdError& e) {
            calls.push_back(kind + ".loadFailed " + std::to_string(e.code));
        });
        c.onAdDisplayed.AddListener([this, kind](const std::string&, const AdInfo& info) {
            calls.push_back(kind + ".displayed " + info.placement);
        });
        c.onAdDisplayFailed.AddListener([this, kind](const std::string&, const AdError& e, const AdInfo&) {
            calls.push_back(kind + ".displayFailed " + std::to_string(e.code));
        });
        c.onAdClicked.AddListener(
            [this, kind](const std::string&, const AdInfo&) { calls.push_back(kind + ".clicked"); });
        c.onAdHidden.AddListener(
            [this, kind](const std::string&, const AdInfo&) { calls.push_back(kind + ".hidden"); });
        c.onAdRevenuePaid.AddListener(
            [this, kind](const std::string&, const AdInfo&) { calls.push_back(kind + ".paid"); });
    }
    // Runs whole frames of 1/60 s until the unscaled clock reaches the end, so a step can
    // overshoot by up to a frame; waits placed close to a deadline need a margin for that.
    void Step(double seconds) {
        const double end = engine.time().unscaledTime + seconds;
        while (engine.time().unscaledTime < end)
            engine.RunFrame(1.f / 60.f);
    }
    // Initialisation (0.25 s) and then loading (0.5 s) take 0.75 s, which the one-second step
    // covers. The record is cleared last, so a test's list starts with what it does itself.
    void StartAndLoad() {
        ads.SetSdkKey("sdk-key");
        ads.InitializeSdk();
        ads.LoadInterstitial(Inter);
        ads.LoadRewardedAd(Rewarded);
        Step(1.0);
        ASSERT_TRUE(ads.IsInterstitialReady(Inter));
        ASSERT_TRUE(ads.IsRewardedAdReady(Rewarded));
        calls.clear();
    }

    Engine engine;
    AdService& ads = AdService::Of(engine);
    std::vector<std::string> calls;
};

TEST_F(AdServiceTest, LoadsWaitForInitialisationAndTakeTheirLatency) {
    ads.LoadInterstitial(Inter);
    ads.InitializeSdk();
    Step(1.0);
    EXPECT_FALSE(ads.IsInitialized()) << "no SDK key";
    EXPECT_TRUE(calls.empty());

    // The load requested before the key was set is still pending. From here initialisation ends at
    // 0.25 s, between the steps to 0.2 and 0.3, and the load at 0.75 s, between those to 0.7 and
    // 0.85.
    ads.SetSdkKey("sdk-key");
    ads.InitializeSdk();
    Step(0.2);
    EXPECT_FALSE(ads.IsInitialized());
    Step(0.1);
    EXPECT_TRUE(ads.IsInitialized());
    Step(0.4);
    EXPECT_FALSE(ads.IsInterstitialReady(Inter)) << "the load started with initialisation and takes 0.5 s";
    Step(0.15);
    EXPECT_TRUE(ads.IsInterstitialReady(Inter));
    ads.LoadInterstitial(Inter);
    Step(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"initialized", "inter.loaded"}))
        << "a ready unit is not loaded twice";
}

TEST_F(AdServiceTest, NoFillAndInjectedFailuresReachTheLoadCallbacks) {
    ads.SetSdkKey("sdk-key");
    ads.InitializeSdk();
    // A fill rate of 0 makes the pending interstitial load fail with 204; it goes back to 1 before
    // the next request, so the 500 comes from FailNextLoad.
    ads.SetFillRate(0.f);
    ads.LoadInterstitial(Inter);
    ads.LoadRewardedAd("");
    Step(1.0);
    ads.SetFillRate(1.f);
    ads.FailNextLoad(AdFormat::Rewarded, {500, "injected"});
    ads.LoadRewardedAd(Rewarded);
    Step(1.0);
    // The injected failure is spent after one load, so the same request now succeeds.
    ads.LoadRewardedAd(Rewarded);
    Step(1.0);
    // The -6 precedes "initialized", so that refusal does not wait for the SDK.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"rewarded.loadFailed -6", "initialized", "inter.loadFailed 204",
                                        "rewarded.loadFailed 500", "rewarded.loaded"}));
    EXPECT_FALSE(ads.IsInterstitialReady(Inter));
    EXPECT_TRUE(ads.IsRewardedAdReady(Rewarded));
}

TEST_F(AdServiceTest, AnInterstitialCountsDownBeforeItCanBeClosedAndIsUsedUp) {
    StartAndLoad();
    ads.ShowInterstitial(Inter, "between_levels");
    EXPECT_TRUE(calls.empty()) << "callbacks arrive in the frame, never inside the call";
    // The unit is taken at the call, although its displayed callback needs a frame.
    EXPECT_FALSE(ads.IsInterstitialReady(Inter));
    Step(4.0);
    EXPECT_FALSE(ads.CloseShowingAd()) << "the close button appears when the countdown ends";
    ads.ClickShowingAd();
    Step(1.1);
    EXPECT_TRUE(ads.CanCloseShowingAd());
    EXPECT_TRUE(ads.CloseShowingAd());
    EXPECT_FALSE(ads.IsShowingAd());
    // The advertisement is gone at once, but the hidden callback comes with a later frame.
    Step(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"inter.displayed between_levels", "inter.paid",
                                               "inter.clicked", "inter.hidden"}));
}

// Watching for 15.1 s passes the 15 s countdown and earns the reward, 10.0 s does not; with
// AfterHidden the earned reward arrives after the hidden callback instead of before it.
TEST_F(AdServiceTest, ARewardedAdRewardsOnlyWhenItRanToTheEnd) {
    struct Case {
        const char* name;
        RewardTiming timing;
        double watch;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"watched",
         RewardTiming::AtCountdownEnd,
         15.1,
         {"rewarded.displayed menu", "rewarded.paid", "rewarded.reward reward 1", "rewarded.hidden"}},
        {"closed early",
         RewardTiming::AtCountdownEnd,
         10.0,
         {"rewarded.displayed menu", "rewarded.paid", "rewarded.hidden"}},
        {"reward after hiding",
         RewardTiming::AfterHidden,
         15.1,
         {"rewarded.displayed menu", "rewarded.paid", "rewarded.hidden", "rewarded.reward reward 1"}},
    };
    StartAndLoad();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each show uses the unit up, so later cases need a fresh load; in the first the unit is
        // still ready and the call loads nothing. Clearing afterwards drops the loaded line.
        ads.LoadRewardedAd(Rewarded);
        Step(1.0);
        calls.clear();
        ads.SetRewardTiming(c.timing);
        ads.ShowRewardedAd(Rewarded, "menu");
        Step(c.watch);
        EXPECT_TRUE(ads.CloseShowingAd()) << "a rewarded advertisement can always be closed";
        Step(0.1);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(AdServiceTest, ShowingWhatCannotBeShownReportsADisplayFailure) {
    ads.ShowInterstitial(Inter);
    Step(0.1);
    StartAndLoad();
    // The unknown unit gives -23. The rewarded one asked for while the interstitial is on screen
    // gives -24, and 5.1 s later the interstitial can be closed.
    ads.ShowRewardedAd("unknown-unit");
    ads.ShowInterstitial(Inter);
    ads.ShowRewardedAd(Rewarded);
    Step(5.1);
    ads.CloseShowingAd();
    ads.FailNextShow(AdFormat::Rewarded, {77, "injected"});
    ads.ShowRewardedAd(Rewarded);
    Step(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"rewarded.displayFailed -23", "inter.displayed ", "inter.paid",
                                               "rewarded.displayFailed -24", "inter.hidden",
                                               "rewarded.displayFailed 77"}));
    EXPECT_FALSE(ads.IsRewardedAdReady(Rewarded)) << "a failed display uses the advertisement up";
}

TEST_F(AdServiceTest, UnwatchedRunsCloseAdvertisementsWhenTheCountdownEnds) {
    StartAndLoad();
    ads.SetCloseWhenCountdownEnds(true);
    ads.ShowRewardedAd(Rewarded, "p");
    // The test never closes the advertisement itself, yet the reward still comes before the hidden
    // callback.
    Step(15.1);
    EXPECT_FALSE(ads.IsShowingAd());
    EXPECT_EQ(calls, (std::vector<std::string>{"rewarded.displayed p", "rewarded.paid",
                                               "rewarded.reward reward 1", "rewarded.hidden"}));
}

TEST_F(AdServiceTest, TheBannerShowsOnceLoadedPaysOnceAndRetriesAFailedLoad) {
    ads.SetSdkKey("sdk-key");
    ads.InitializeSdk();
    ads.FailNextLoad(AdFormat::Banner, {204, "No fill"});
    ads.CreateBanner(Banner, BannerPosition::BottomCenter);
    ads.ShowBanner(Banner);
    Step(1.0);
    EXPECT_FALSE(ads.IsBannerShowing(Banner));
    // The load fails at about 0.75 s, is retried at 10.75 s and done at 11.25 s, inside the 12 s
    // run so far.
    Step(11.0);
    EXPECT_TRUE(ads.IsBannerShowing(Banner)) << "retried 10 s after the failure";
    ads.HideBanner(Banner);
    EXPECT_FALSE(ads.IsBannerShowing(Banner));
    // Showing again after hiding uses the banner already loaded: the list has one loaded and one
    // paid line.
    ads.ShowBanner(Banner);
    Step(0.1);
    EXPECT_TRUE(ads.IsBannerShowing(Banner));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"initialized", "banner.loadFailed", "banner.loaded", "banner.paid"}));
}

} // namespace
