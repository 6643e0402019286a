/*
 * Follows an advertisement from the toolkit's ad manager through the engine's ad service and back
 * to the game's callbacks. Advertisements load, play and retry as Step moves time on, and
 * CloseShowingAd takes the part of the player closing one. After a close the tests take a short
 * Step before they look at the callbacks. Level numbers arrive through the analytics manager and
 * the event bus, which is how the limiter learns when interstitials may show.
 */
#include "ToolkitTestSupport.h"

#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Analytics/AnalytycsManager.h"
#include "engine/ads/AdService.h"
#include "engine/analytics/AnalyticsStore.h"

using namespace Quillo::QuilloToolKit::Runtime;

namespace {

// The whole toolkit on our own advertising service, with the shipped settings and keys.
class ApplovingAdsTest : public toolkit_testing::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        QuilloToolKit::Instance().Initilize();
        rewardedUnit = SDKSettings::Instance().GetKey("MAX_RewardedKey");
        interUnit = SDKSettings::Instance().GetKey("MAX_InterKey");
    }
    AdManager& Ads() { return *QuilloToolKit::Instance().adManager(); }
    // Both callbacks write to one list, so a test checks their order as well as whether they ran.
    void ShowRewarded() {
        Ads().ShowRewardedAd(
            "win_screen_multiply", [this] { calls.push_back("completed"); },
            [this] { calls.push_back("closed"); });
    }

    // Bound while the fixture is constructed, before SetUp, so the base class must already have
    // made the engine. It belongs to that engine only; a test that replaces the engine has to
    // fetch the service again.
    engine::AdService& service = engine::AdService::Of(*engine);
    std::string rewardedUnit;
    std::string interUnit;
    std::vector<std::string> calls;
};

TEST_F(ApplovingAdsTest, ARewardedAdGrantsItsRewardThenClosesAndReloads) {
    // Asked for before time has moved, so nothing is loaded yet. The 20 s that follow are longer
    // than a whole show, which proves that the request was dropped and not queued.
    ShowRewarded();
    Step(20.0);
    EXPECT_TRUE(calls.empty()) << "nothing was ready: neither callback runs";

    ASSERT_TRUE(service.IsRewardedAdReady(rewardedUnit));
    ShowRewarded();
    ASSERT_TRUE(service.IsShowingAd());
    EXPECT_EQ(service.Showing()->info.placement, "win_screen_multiply");
    // The reward arrives while the advertisement is still on screen, so "completed" comes before
    // any close.
    Step(15.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"completed"}));
    ASSERT_TRUE(service.CloseShowingAd());
    Step(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"completed", "closed"}));
    // Two listeners are there when no show is under way; a third would be the handler added for a
    // single show.
    EXPECT_EQ(EventsObserver::Instance().ListenerCount("RewardedHiden"), 2) << "the close handler left";
    EXPECT_FALSE(QuilloToolKit::Instance().adsLimiter()->lastAdIsInter());
    Step(1.0);
    EXPECT_TRUE(service.IsRewardedAdReady(rewardedUnit)) << "a new advertisement was requested on close";
}

TEST_F(ApplovingAdsTest, ARewardThatArrivesAfterTheCloseIsNotGranted) {
    Step(1.0);
    // The service now reports the reward only after the advertisement is hidden. By then the show
    // is over for the toolkit, so only "closed" is recorded.
    service.SetRewardTiming(engine::RewardTiming::AfterHidden);
    ShowRewarded();
    Step(15.1);
    service.CloseShowingAd();
    Step(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"closed"}));

    calls.clear();
    Step(1.0);
    ShowRewarded();
    // 5 s is well short of the 15 s after which the other shows earn their reward.
    Step(5.0);
    service.CloseShowingAd();
    Step(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"closed"}))
        << "closed before the end: no reward, whatever the timing";
}

TEST_F(ApplovingAdsTest, AFailedDisplayDropsTheShowAndLoadsAgain) {
    Step(1.0);
    // Only the next show fails, so the second ShowRewarded below runs normally.
    service.FailNextShow(engine::AdFormat::Rewarded, {1, "injected"});
    ShowRewarded();
    Step(1.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(EventsObserver::Instance().ListenerCount("RewardedHiden"), 2)
        << "no close handler is left waiting";
    EXPECT_TRUE(service.IsRewardedAdReady(rewardedUnit));
    ShowRewarded();
    Step(15.1);
    service.CloseShowingAd();
    Step(0.1);
    // Exactly one pair: a handler left over from the failed show would add a second "closed".
    EXPECT_EQ(calls, (std::vector<std::string>{"completed", "closed"}));
}

TEST_F(ApplovingAdsTest, InterstitialsShowFromLevelTwoAndRespectTheCoolDown) {
    auto& analytics = *QuilloToolKit::Instance().analyticsManager();
    // The level reaches the limiter over the bus; the test never sets it directly.
    analytics.SendLevelStart(1, 0, 1, "Regular");
    Step(1.0);
    Ads().ShowInterstitialAd("between_levels");
    EXPECT_FALSE(service.IsShowingAd()) << "level 1";

    analytics.SendLevelStart(2, 0, 2, "Regular");
    Ads().ShowInterstitialAd("between_levels");
    ASSERT_TRUE(service.IsShowingAd());
    EXPECT_EQ(service.Showing()->info.placement, "between_levels");
    Step(5.1);
    service.CloseShowingAd();
    Step(1.0);
    // Makes sure that an advertisement is loaded, so the refusal that follows can only come from
    // the cool-down.
    ASSERT_TRUE(service.IsInterstitialReady(interUnit)) << "reloaded after it was hidden";
    Ads().ShowInterstitialAd("return_to_menu");
    EXPECT_FALSE(service.IsShowingAd()) << "within 30 s of the last one";
    // Together with the 1 s above this makes 32 s since the close, more than the 30 needed.
    Step(31.0);
    Ads().ShowInterstitialAd("return_to_menu");
    EXPECT_TRUE(service.IsShowingAd());
}

TEST_F(ApplovingAdsTest, ALoadThatFindsNothingIsRetried) {
    // SetUp has already started the toolkit on the first engine. Toolkit and bus are taken down
    // before that engine is replaced, and the fill rate is set before any Step, so that the first
    // loads already find nothing.
    QuilloToolKit::Shutdown();
    EventsObserver::ResetInstance();
    engine = std::make_unique<engine::Engine>();
    auto& fresh = engine::AdService::Of(*engine);
    QuilloToolKit::Instance().Initilize();
    fresh.SetFillRate(0.f);
    Step(1.0);
    EXPECT_FALSE(fresh.IsRewardedAdReady(rewardedUnit));
    fresh.SetFillRate(1.f);
    // Long enough for the two-second wait and for the load that follows it.
    Step(3.0);
    EXPECT_TRUE(fresh.IsRewardedAdReady(rewardedUnit)) << "tried again two seconds after the no-fill";
    EXPECT_TRUE(fresh.IsInterstitialReady(interUnit));
}

TEST_F(ApplovingAdsTest, TheBannerAppearsOnceTheServiceIsUpAndImpressionsAreCounted) {
    // Capturing starts before the first Step, because the service comes up during it.
    engine::LogCapture log;
    Step(1.0);
    EXPECT_TRUE(log.Contains("MAX SDK Initialized"));
    EXPECT_TRUE(service.IsBannerShowing(SDKSettings::Instance().GetKey("MAX_BannerKey")));
    ShowRewarded();
    Step(0.1);
    // The engine is ended first, so that the store is finished with before the test opens its
    // file.
    engine.reset();
    engine::AnalyticsStore store;
    ASSERT_TRUE(store.OpenReadOnly(data.File(engine::AnalyticsStore::DefaultFileName)));
    const auto impressions = store.Read({.sessionId = {}, .category = "impression", .last = -1});
    ASSERT_EQ(impressions.size(), 2u);
    EXPECT_EQ(impressions[0].eventId, "BANNER");
    EXPECT_EQ(impressions[1].eventId, "REWARDED");
    EXPECT_NE(impressions[1].fields.find("\"ad_placement\":\"win_screen_multiply\""), std::string::npos);
}

} // namespace
