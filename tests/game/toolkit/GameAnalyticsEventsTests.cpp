/*
 * Follows level, design, ad and attribution events from the toolkit into the engine's store, and
 * remote configuration the other way into the limiter. A test usually initialises the toolkit,
 * sends events, then ends the engine and reads the store file back. Whatever needs the running
 * engine must therefore come before the reading. Tests about a missing key change the settings
 * before Initilize, and check that the other service and the event bus carry on.
 */
#include "ToolkitTestSupport.h"

#include "Quillo/QuilloToolKit/Runtime/Ads/AdsLimiter.h"
#include "Quillo/QuilloToolKit/Runtime/Analytics/AnalytycsManager.h"
#include "Quillo/QuilloToolKit/Runtime/Analytics/AppsFlyerDesignEvents.h"
#include "Quillo/QuilloToolKit/Runtime/Analytics/DummyAnalytics.h"
#include "Quillo/QuilloToolKit/Runtime/Analytics/GameAnalyticsAdEvents.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/analytics/AnalyticsStore.h"
#include "engine/analytics/AttributionService.h"

using namespace Quillo::QuilloToolKit::Runtime;
using engine::LogLevel;

namespace {

class GameAnalyticsEventsTest : public toolkit_testing::ToolkitTest {
protected:
    AnalytycsManager& Analytics() { return *QuilloToolKit::Instance().analyticsManager(); }
    // Ends the engine before it opens the file, so call it once and last in a test.
    std::vector<engine::StoredEvent> Stored(const std::string& category) {
        engine.reset();
        engine::AnalyticsStore store;
        // EXPECT and not ASSERT, because a fatal assertion may only be used in a function that
        // returns void.
        EXPECT_TRUE(store.OpenReadOnly(data.File(engine::AnalyticsStore::DefaultFileName)));
        return store.Read({.sessionId = {}, .category = category, .last = -1});
    }
};

TEST_F(GameAnalyticsEventsTest, LevelEventsReachTheBusAndTheStoreWithTruncatedTimes) {
    QuilloToolKit::Instance().Initilize();
    // Made after Initilize, when the level events are on the bus; a listener for a name not yet
    // added would be refused.
    toolkit_testing::BusRecorder bus;
    bus.Listen("Start");
    bus.Listen("Win");
    bus.Listen("Fail");

    // The arguments are level number, cycle, position and type. SendLevelCompleted and
    // SendLevelFailed take none and report the level started last.
    Analytics().SendLevelStart(12, 2, 3, "Regular");
    EXPECT_EQ(QuilloToolKit::Instance().adsLimiter()->currentLevel(), 12);
    // 74.9 s must be stored as 74, where rounding would give 75. The second level lasts exactly
    // 75.0 s and is stored as 75.
    Step(74.9);
    Analytics().SendLevelCompleted();
    Analytics().SendLevelStart(13, 2, 4, "Regular");
    Step(75.0);
    Analytics().SendLevelFailed();
    EXPECT_EQ(bus.calls, (std::vector<std::string>{"LevelStart 12", "LevelComplete 12", "LevelStart 13",
                                                   "LevelFail 13"}));

    const auto events = Stored("progression");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].eventId, "Start:World:12:Phase");
    // Compared as exact text, so the order of the fields counts too. The completion below carries
    // level_time where the start has level_type.
    EXPECT_EQ(events[0].fields,
              R"({"level_cycle_number":2,"level_number":12,"level_position":3,"level_type":"Regular"})");
    EXPECT_EQ(events[1].eventId, "Complete:World:12:Phase");
    EXPECT_EQ(events[1].fields,
              R"({"level_cycle_number":2,"level_number":12,"level_position":3,"level_time":74})");
    // Index 3, because index 2 is the start of level 13.
    EXPECT_EQ(events[3].eventId, "Fail:World:13:Phase");
    EXPECT_NE(events[3].fields.find("\"level_time\":75"), std::string::npos);
    EXPECT_EQ(events[0].sessionId, events[3].sessionId);
}

TEST_F(GameAnalyticsEventsTest, ACompletionWithoutAStartReportsAnEmptyLevel) {
    QuilloToolKit::Instance().Initilize();
    engine::LogCapture log;
    // Nothing was started, so the numbers are 0 and the type is its default, "Regular". The event
    // is still stored and not dropped.
    Analytics().SendLevelCompleted();
    EXPECT_TRUE(
        log.Contains("[GA] LevelComplete event with level = 0 levelTime = 0 levelcycle = 0 levelIndex = 0 "
                     "LevelType = Regular"));
    const auto events = Stored("progression");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventId, "Complete:World:0:Phase");
}

TEST_F(GameAnalyticsEventsTest, DesignEventsAreStored) {
    QuilloToolKit::Instance().Initilize();
    Analytics().SendDesignEvent("shop_open", {{"screen", "menu"}});
    const auto events = Stored("design");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].fields, R"({"screen":"menu"})");
}

TEST_F(GameAnalyticsEventsTest, WithoutTheSecretKeyAnalyticsStaysOffButTheBusStillHearsLevels) {
    // The key is taken out before Initilize, which is where the services are connected.
    UseSettings([](rapidjson::Document& doc) {
        doc["_textKeys"].SetString(EncryptedKeyList(ShippedKeysWithout("GA_SecretKey", true)),
                                   doc.GetAllocator());
    });
    engine::LogCapture log;
    QuilloToolKit::Instance().Initilize();
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[SDK] Can't connect to GameAnalytics. Key is empty. Check the initial data."));
    EXPECT_FALSE(engine::AnalyticsService::Of(*engine).IsInitialized());
    EXPECT_TRUE(engine::AttributionService::Of(*engine).IsStarted()) << "attribution has its own key";
    toolkit_testing::BusRecorder bus;
    bus.Listen("Win");
    // Level events go to the bus whether or not analytics is connected. The limiter depends on
    // this, since it learns the current level there.
    Analytics().SendLevelStart(4, 0, 4, "Regular");
    Analytics().SendLevelCompleted();
    EXPECT_EQ(bus.calls, (std::vector<std::string>{"LevelComplete 4"}));
}

TEST_F(GameAnalyticsEventsTest, WithoutTheDeveloperKeyAttributionStaysOff) {
    // The reverse of the test above: attribution lacks its key while analytics has both of its
    // own.
    UseSettings([](rapidjson::Document& doc) {
        doc["_textKeys"].SetString(EncryptedKeyList(ShippedKeysWithout("AF_SdkKey")), doc.GetAllocator());
    });
    engine::LogCapture log;
    QuilloToolKit::Instance().Initilize();
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[SDK] Can't connect to AppsFlyer. Key is empty. Check the initial data"));
    EXPECT_FALSE(engine::AttributionService::Of(*engine).IsStarted());
    EXPECT_TRUE(engine::AnalyticsService::Of(*engine).IsInitialized());
}

TEST_F(GameAnalyticsEventsTest, TheSecretKeyIsWrittenNowhere) {
    const std::string secret = SDKSettings::Instance().GetKey("GA_SecretKey");
    // An empty text is found in any string, so without this check a missing key would make the
    // searches below fail for the wrong reason.
    ASSERT_FALSE(secret.empty());
    // Capturing starts before Initilize, so that messages written while connecting are searched as
    // well.
    engine::LogCapture log;
    QuilloToolKit::Instance().Initilize();
    Analytics().SendLevelStart(1, 0, 1, "Regular");
    Step(2.0);
    Analytics().SendLevelCompleted();
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
    // Ending the engine first means the files are searched in their final state.
    engine.reset();
    for (const char* file : {engine::AnalyticsStore::DefaultFileName, "settings.json"})
        EXPECT_EQ(data.Read(file).find(secret), std::string::npos) << file;
}

TEST_F(GameAnalyticsEventsTest, RemoteConfigurationReachesTheLimiterWhenItChanges) {
    QuilloToolKit::Instance().Initilize();
    AdsLimiter& limiter = *QuilloToolKit::Instance().adsLimiter();
    EXPECT_EQ(limiter.minLevelToShowAd(), 2);
    // The running engine notices the changed file by itself within the next 1.5 s. The values are
    // judged one by one: "5" is taken, while "abc" leaves the level rule switched on.
    data.Write("remote_config.json", R"({"configs":{"inters_level":"5","inters_uselvls":"abc"}})");
    Step(1.5);
    EXPECT_EQ(limiter.minLevelToShowAd(), 5);
    EXPECT_TRUE(limiter.useMinLevels());
    // "2" does parse, and as anything but 1 means off, the level rule is now disabled.
    data.Write("remote_config.json", R"({"configs":{"inters_level":"5","inters_uselvls":"2"}})");
    Step(1.5);
    EXPECT_FALSE(limiter.useMinLevels());
}

TEST_F(GameAnalyticsEventsTest, TheSpareAdAndDesignReportersReachTheirServices) {
    QuilloToolKit::Instance().Initilize();
    GameAnalyticsAdEvents adEvents;
    adEvents.SendAdEvent(AdActionsEnum::Shown, AdTypes::Rewarded, "LocalAds", "booster_slot");
    // 7 is no advertisement type. The event is still stored, with "undefined" in place of the
    // type.
    adEvents.SendAdEvent(AdActionsEnum::Clicked, static_cast<AdTypes>(7), "LocalAds", "x");
    AppsFlyerDesignEvents designEvents;
    designEvents.SendDesignEvent("tutorial_done", {{"step", "3"}});
    engine.reset();
    engine::AnalyticsStore store;
    ASSERT_TRUE(store.OpenReadOnly(data.File(engine::AnalyticsStore::DefaultFileName)));
    const auto ads = store.Read({.sessionId = {}, .category = "ads", .last = -1});
    ASSERT_EQ(ads.size(), 2u);
    // The store uses the analytics words and not the enumeration names: Shown becomes "show" and
    // Rewarded becomes "rewarded_video".
    EXPECT_EQ(ads[0].eventId, "show:rewarded_video");
    EXPECT_EQ(ads[1].eventId, "clicked:undefined");
    // Only the newest attribution event is read, so any that were stored earlier do not disturb
    // the count.
    const auto attribution = store.Read({.sessionId = {}, .category = "attribution", .last = 1});
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_EQ(attribution[0].eventId, "tutorial_done");
    EXPECT_EQ(attribution[0].fields, R"({"step":"3"})");
}

TEST_F(GameAnalyticsEventsTest, TheDummyAnalyticsReportsLevelsAsNumbers) {
    // Built before the listener is registered, because the toolkit is not initialised here and the
    // dummy itself puts the level events on the bus.
    DummyAnalytics dummy;
    std::vector<std::string> heard;
    EventsObserver::Instance().RegisterAction("Win", [&](const std::string& name, const EventObject& value) {
        // ToString prints 7 and "7" alike, so As<int> is asked as well to prove that the value
        // travels as a number.
        heard.push_back(name + " " + value.ToString() + (value.As<int>() ? " (number)" : ""));
    });
    dummy.SendLevelStartEvent(7, 1, 2, "Regular");
    engine::LogCapture log;
    dummy.SendLevelCompletedEvent();
    EXPECT_EQ(heard, (std::vector<std::string>{"LevelWin 7 (number)"}));
    EXPECT_TRUE(log.Contains("[DummyDesignEvent] LevelComplete with level = 7 cycleNumber = 1 levelIndex = 2 "
                             "LevelType = Regular"));
    dummy.SendDesignEvent("e", {{"a", "1"}, {"b", "2"}});
    // The message ends in a space, because one follows each pair, the last included.
    EXPECT_TRUE(
        log.Contains("[DummyDesignEvent] event name = e + values = key = a value = 1 key = b value = 2 "));
}

} // namespace
