/*
 * Checks the advertisement and banner windows through the widgets on screen: texts are read by
 * widget path and buttons pressed with scripted touches. The fixture starts the service and loads
 * both fullscreen units before each test, so tests can show them directly. Step lets countdowns
 * run, while Tap also runs frames until its press is finished, so time passes during taps too.
 */
#include "engine/ads/AdService.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIAutomation.h"

#include <gtest/gtest.h>

using namespace engine;
using ui::Automation::IsReachable;
using ui::Automation::TapWidget;
using ui::Automation::WidgetScreenPoint;
using ui::Automation::WidgetText;

namespace {

// The advertisement window on a portrait screen, pressed by a scripted finger as a player would.
class AdWindowTest : public ::testing::Test {
protected:
    AdWindowTest() {
        RenderSystem::Of(engine).SetScreenSize(1080, 1920);
        ads.SetSdkKey("sdk-key");
        ads.InitializeSdk();
        // Requested while initialisation is still running; the step at the end gives both loads
        // time to finish.
        ads.LoadInterstitial("inter");
        ads.LoadRewardedAd("rewarded");
        ads.interstitial.onAdHidden.AddListener(
            [this](const std::string&, const AdInfo&) { calls.push_back("hidden"); });
        ads.interstitial.onAdClicked.AddListener(
            [this](const std::string&, const AdInfo&) { calls.push_back("clicked"); });
        ads.banner.onAdClicked.AddListener(
            [this](const std::string&, const AdInfo&) { calls.push_back("banner"); });
        Step(1.0);
    }
    void Step(double seconds) {
        const double end = engine.time().unscaledTime + seconds;
        while (engine.time().unscaledTime < end)
            engine.RunFrame(1.f / 60.f);
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(TapWidget(engine, driver, path)) << path;
        // A tap is played out over frames; the extra one gives its effects time to show.
        while (!driver.Idle())
            engine.RunFrame(1.f / 60.f);
        engine.RunFrame(1.f / 60.f);
    }

    Engine engine;
    AdService& ads = AdService::Of(engine);
    ScriptedInput& driver = ScriptedInput::Attach(engine, ScriptedInput::Pointer::Touch);
    std::vector<std::string> calls;
};

TEST_F(AdWindowTest, TheInterstitialWindowCountsDownThenClosesFromItsButton) {
    ads.ShowInterstitial("inter", "between_levels");
    Step(0.1);
    // With 0.1 s gone about 4.9 s remain, still shown as 5.
    EXPECT_EQ(WidgetText(engine, "AdWindow/Countdown"), "Close in 5");
    EXPECT_FALSE(IsReachable(engine, "AdWindow/CloseButton"));
    Tap("AdWindow/Creative");
    Step(5.0);
    EXPECT_EQ(WidgetText(engine, "AdWindow/Countdown"), "");
    ASSERT_TRUE(IsReachable(engine, "AdWindow/CloseButton"));
    Tap("AdWindow/CloseButton");
    Step(0.1);
    EXPECT_FALSE(ads.IsShowingAd());
    EXPECT_EQ(engine.Find("AdWindow"), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"clicked", "hidden"}));
}

TEST_F(AdWindowTest, TheRewardedWindowCanBeLeftAtAnyTimeAndSaysWhenTheRewardIsEarned) {
    ads.ShowRewardedAd("rewarded", "menu_extra_cash");
    Step(0.1);
    EXPECT_EQ(WidgetText(engine, "AdWindow/Countdown"), "Reward in 15");
    // Unlike the interstitial's, this close button works during the countdown.
    EXPECT_TRUE(IsReachable(engine, "AdWindow/CloseButton"));
    Step(15.0);
    EXPECT_EQ(WidgetText(engine, "AdWindow/Countdown"), "Reward earned");
    Tap("AdWindow/CloseButton");
    EXPECT_FALSE(ads.IsShowingAd());
}

TEST_F(AdWindowTest, TheBannerSitsAtTheBottomAndOutlivesSceneChanges) {
    engine.RegisterScene("Other", [](Engine& e) { e.CreateGameObject("Thing"); });
    ads.CreateBanner("banner", BannerPosition::BottomCenter);
    ads.SetBannerBackgroundColor("banner", Colors::Black);
    ads.ShowBanner("banner");
    Step(1.0);
    const auto point = WidgetScreenPoint(engine, "AdBanner/Strip");
    ASSERT_TRUE(point);
    // Screen y grows upwards: on a screen 1920 high, a point below 150 lies near the bottom edge.
    EXPECT_LT(point->y, 150.f);
    // The tap after the load shows that the strip still takes input once another scene has been
    // loaded.
    engine.LoadScene("Other");
    Step(0.1);
    Tap("AdBanner/Strip");
    EXPECT_EQ(calls, (std::vector<std::string>{"banner"}));
    ads.HideBanner("banner");
    Step(0.1);
    EXPECT_FALSE(IsReachable(engine, "AdBanner/Strip"));
}

} // namespace
