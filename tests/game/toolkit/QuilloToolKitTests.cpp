/*
 * Starts the whole toolkit and checks what can be seen from outside: the order of prompts and
 * callbacks, the listeners on the event bus, the log, and what is left after shutdown. The tests
 * share the singletons QuilloToolKit and EventsObserver, which the base fixture resets around each
 * of them. Settings have to be edited before Initilize, and listeners can join only once their
 * events exist.
 */
#include "ToolkitTestSupport.h"

#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Analytics/AnalytycsManager.h"
#include "Quillo/QuilloToolKit/Runtime/RateUs/RateUsManager.h"
#include "Quillo/QuilloToolKit/Runtime/Subscription/SubscriptionsManager.h"
#include "engine/platform/Settings.h"

using namespace Quillo::QuilloToolKit::Runtime;
using engine::LogLevel;

namespace {

class QuilloToolKitTest : public toolkit_testing::ToolkitTest {};

TEST_F(QuilloToolKitTest, StartUpShowsTheSubscriptionPromptAroundTheCallback) {
    // The prompt's events only exist once start-up is under way, so the recorder joins at the first
    // toolkit message after they appeared: the services' start-up, well before the prompt.
    toolkit_testing::BusRecorder recorder;
    // Set before the Listen calls, so a message logged while registering cannot make the sink
    // register the recorder twice.
    bool joined = false;
    const int sink = engine::Log::AddSink([&](const engine::LogEntry&) {
        if (!joined && EventsObserver::Instance().HasEvent("SubscriptionShow")) {
            joined = true;
            recorder.Listen("SubscriptionShow");
            recorder.Listen("SubscriptionClosed");
        }
    });
    QuilloToolKit::Instance().Initilize([&] { recorder.calls.push_back("callback"); });
    // The sink refers to locals of this test, so it has to go before they leave scope.
    engine::Log::RemoveSink(sink);
    ASSERT_TRUE(joined);
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"SubscriptionShow 1", "callback", "SubscriptionClosed 1"}));
    EXPECT_TRUE(QuilloToolKit::Instance().wasInitialized());
}

TEST_F(QuilloToolKitTest, ASecondInitilizeOnlyLogs) {
    auto& toolkit = QuilloToolKit::Instance();
    // The first start happens before the log capture exists, which is why exactly one entry can be
    // expected from the second.
    toolkit.Initilize();
    AdManager* ads = toolkit.adManager();
    AnalytycsManager* analytics = toolkit.analyticsManager();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(analytics, nullptr);
    int callbacks = 0;
    engine::LogCapture log;
    toolkit.Initilize([&] { ++callbacks; });
    EXPECT_EQ(toolkit.adManager(), ads);
    EXPECT_EQ(toolkit.analyticsManager(), analytics);
    EXPECT_EQ(callbacks, 0);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "QuilloToolKit was already initialized");

    log.Clear();
    // With an instance already in place the new one is turned down with an error, and the ad
    // manager pointer below shows that the running toolkit was kept.
    QuilloToolKit::SetInstance(std::make_unique<QuilloToolKit>());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "General SDK Instance already exists"));
    EXPECT_EQ(QuilloToolKit::Instance().adManager(), ads);
}

TEST_F(QuilloToolKitTest, ProducersComeBeforeTheListenersThatNeedThem) {
    engine::LogCapture log;
    QuilloToolKit::Instance().Initilize();
    // An entry with this text would mean that a listener was registered before its event had been
    // added, so its absence proves the start-up order.
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.message.find("wasnt Added"), std::string::npos) << entry.message;
    auto& bus = EventsObserver::Instance();
    EXPECT_EQ(bus.ListenerCount("RewardedHiden"), 2) << "the adapter's reload and the limiter";
    EXPECT_EQ(bus.ListenerCount("InterstitialHiden"), 2);
    EXPECT_EQ(bus.ListenerCount2("InterstitialFailed"), 1);
    EXPECT_EQ(bus.ListenerCount("Start"), 1) << "the limiter";
    // A change in which services listen by default shifts these counts, so they must be updated
    // together with the start-up code.
    EXPECT_EQ(bus.ListenerCount("Win"), 2) << "rate-us and subscription; automatic interstitials are off";
    EXPECT_TRUE(bus.HasEvent2("RewardedRewardRecieved"));
    EXPECT_TRUE(bus.HasEvent("RewardedClicked"));
    EXPECT_EQ(engine::Settings::GetInt("AcceptedConcent"), 1);
}

TEST_F(QuilloToolKitTest, WithAdvertisingOffTheDummyCompletesRewardedAdsClosedFirst) {
    // This has to come before Initilize, because it discards the loaded settings and the next
    // reader picks up the edited file.
    UseSettings([](rapidjson::Document& doc) { doc["_adsSettings"]["isEnabled"] = false; });
    QuilloToolKit::Instance().Initilize();
    auto& bus = EventsObserver::Instance();
    EXPECT_FALSE(bus.HasEvent2("InterstitialFailed")) << "no advertising service was started";
    EXPECT_EQ(bus.ListenerCount("RewardedHiden"), 1) << "only the limiter";

    toolkit_testing::BusRecorder recorder;
    recorder.Listen("RewardedShown");
    recorder.Listen("RewardedHiden");
    // Both callbacks write into the recorder's own list, so callbacks and bus events can be
    // compared as one sequence. The caller hears closed, then completed, and only then do the
    // shown and hidden events go out.
    QuilloToolKit::Instance().adManager()->ShowRewardedAd(
        "win_screen_multiply", [&] { recorder.calls.push_back("completed"); },
        [&] { recorder.calls.push_back("closed"); });
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"closed", "completed", "RWShow win_screen_multiply 1",
                                                        "RWHiden win_screen_multiply 1"}));
    EXPECT_FALSE(QuilloToolKit::Instance().adsLimiter()->lastAdIsInter())
        << "the rewarded cool-down restarted";
}

TEST_F(QuilloToolKitTest, ShutdownLeavesNothingBehindOnTheBus) {
    QuilloToolKit::Instance().Initilize();
    QuilloToolKit::Shutdown();
    auto& bus = EventsObserver::Instance();
    // The events themselves must be gone, not just their listeners, since the next start adds the
    // same names again.
    for (const char* name : {"InterstitialHiden", "RewardedHiden", "Start", "Win", "SubscriptionShow"})
        EXPECT_FALSE(bus.HasEvent(name)) << name;
    engine::LogCapture log;
    // The test does not reset the bus between the two starts, so any event left by the first would
    // show up here as already presented.
    QuilloToolKit::Instance().Initilize();
    EXPECT_FALSE(log.Contains("already presented")) << "a fresh toolkit starts cleanly";
}

} // namespace
