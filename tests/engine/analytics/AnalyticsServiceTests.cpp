/*
 * Tests the analytics, remote configuration and attribution services against real files in a
 * temporary data folder. Events go in through a running service and are read back from disk by a
 * second, read-only store. The engine is held by pointer so that a test can end it, or replace it
 * to play a restart, while the folder and its files remain. Configuration tests write the file and
 * then step the clock until the service has noticed it.
 */
#include "TempDataFolder.h"

#include "engine/analytics/AnalyticsService.h"
#include "engine/analytics/AttributionService.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

constexpr const char* GameKey = "test-game-key";
constexpr const char* SecretKey = "test-secret-0123456789abcdef";

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    // Adds keys for the platform the test runs on, since Initialize refuses to start without them.
    // The result is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    AnalyticsService& StartAnalytics() {
        auto& service = AnalyticsService::Of(*engine);
        service.settings().platforms.push_back({AnalyticsService::CurrentPlatform(), GameKey, SecretKey});
        service.settings().build = "9.9.9";
        EXPECT_TRUE(service.Initialize());
        return service;
    }
    void Step(double seconds) {
        const double end = engine->time().unscaledTime + seconds;
        while (engine->time().unscaledTime < end)
            engine->RunFrame(1.f / 60.f);
    }
    // Reads through a store of its own, so a test sees what reached the file and not what the
    // service holds in memory. It works while the service is still running as well as after the
    // engine is gone.
    std::vector<StoredEvent> ReadBack(const EventQuery& query = {}) const {
        AnalyticsStore store;
        EXPECT_TRUE(store.OpenReadOnly(data.File(AnalyticsStore::DefaultFileName)));
        return store.Read(query);
    }

    // Declared before the engine so that it is destroyed after it: the engine still writes its
    // session end while shutting down.
    engine::testing::TempDataFolder data;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(AnalyticsTest, EventsArePersistedWithSessionAndTimesAndReadBack) {
    auto& service = StartAnalytics();
    // A copy, because the service goes away with the engine before the events are compared.
    const std::string session = service.SessionId();
    Step(2.0);
    EXPECT_TRUE(
        service.AddProgressionEvent(ProgressionStatus::Start, "World", "12", "Phase",
                                    {{"level_number", int64_t{12}}, {"level_type", std::string("Regular")}}));
    EXPECT_TRUE(service.AddDesignEvent("shop:open", {{"price", 2.5}}));
    EXPECT_TRUE(service.AddAdEvent(2, 4, "LocalAds", "between_levels"));
    engine.reset(); // the session ends with the engine

    const auto events = ReadBack();
    // Three events were added by the test; the session's start and end come from the service.
    ASSERT_EQ(events.size(), 5u);
    const std::vector<std::string> categories{"session_start", "progression", "design", "ads", "session_end"};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].category, categories[i]);
        EXPECT_EQ(events[i].sessionId, session);
        EXPECT_GT(events[i].clientTimestamp, 0);
        EXPECT_EQ(events[i].clientTime.size(), 19u) << events[i].clientTime;
        EXPECT_EQ(events[i].build, "9.9.9");
        EXPECT_EQ(events[i].signature.size(), 64u);
    }
    EXPECT_EQ(events[1].eventId, "Start:World:12:Phase");
    EXPECT_EQ(events[1].fields, R"({"level_number":12,"level_type":"Regular"})");
    EXPECT_GE(events[1].sessionSeconds, 2.0);
    EXPECT_EQ(events[2].fields, R"({"price":2.5})");
    EXPECT_EQ(events[3].eventId, "show:interstitial");
    // The session length is in whole seconds, from the two-second step.
    EXPECT_EQ(events[4].fields, R"({"length":2})");
    EXPECT_EQ(ReadBack({.sessionId = session, .category = "design", .last = -1}).size(), 1u);
    // Limited to two, the query gives the latest events, ads and session_end, oldest first.
    EXPECT_EQ(ReadBack({.sessionId = {}, .category = {}, .last = 2}).front().category, "ads");
    EXPECT_EQ(data.Read(AnalyticsStore::DefaultFileName).find(SecretKey), std::string::npos)
        << "the secret key signs rows but is never stored";
}

TEST_F(AnalyticsTest, TextIsStoredVerbatimThroughBoundParameters) {
    auto& service = StartAnalytics();
    // If this text were pasted into the SQL statement, its quote would end the literal; the second
    // event shows that the table is still there.
    const std::string hostile = "x'); DROP TABLE events; --";
    EXPECT_TRUE(service.AddDesignEvent("name", {{"note", hostile}}));
    EXPECT_TRUE(service.AddDesignEvent("after"));
    const auto events = ReadBack({.sessionId = {}, .category = "design", .last = -1});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].fields, R"({"note":"x'); DROP TABLE events; --"})");
}

TEST_F(AnalyticsTest, MalformedEventsAreRejectedAndNothingIsStored) {
    auto& service = StartAnalytics();
    const std::string tooLong(65, 'a');
    EXPECT_FALSE(service.AddProgressionEvent(ProgressionStatus::Start, ""));
    EXPECT_FALSE(service.AddProgressionEvent(ProgressionStatus::Start, "World", "", "Phase"));
    // Parts are joined with colons, as in "Start:World:12:Phase", so a colon inside a part would
    // blur where it ends. The design ids below fail for a part of 65 characters, for six parts and
    // for a missing part between two colons.
    EXPECT_FALSE(service.AddProgressionEvent(ProgressionStatus::Complete, "Wor:ld"));
    EXPECT_FALSE(service.AddDesignEvent(tooLong));
    EXPECT_FALSE(service.AddDesignEvent("a:b:c:d:e:f"));
    EXPECT_FALSE(service.AddDesignEvent("shop::open"));
    // The store does exist and holds the session's start, so the check is made by category.
    EXPECT_EQ(ReadBack({.sessionId = {}, .category = "progression", .last = -1}).size(), 0u);
    EXPECT_EQ(ReadBack({.sessionId = {}, .category = "design", .last = -1}).size(), 0u);
}

TEST_F(AnalyticsTest, WithoutKeysTheServiceStaysOffAndStoresNothing) {
    LogCapture log;
    auto& service = AnalyticsService::Of(*engine);
    service.settings().platforms.push_back({AnalyticsService::CurrentPlatform(), GameKey, ""});
    EXPECT_FALSE(service.Initialize());
    EXPECT_FALSE(service.AddDesignEvent("ignored"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no game key and secret key for platform \"Linux\""));
    // The refusal leaves no file behind, not even an empty store.
    EXPECT_FALSE(FileSystem::Exists(data.File(AnalyticsStore::DefaultFileName)));
}

TEST_F(AnalyticsTest, ADamagedStoreIsMovedAsideAndANewOneStarted) {
    data.Write(AnalyticsStore::DefaultFileName, "this is not a database, but somebody's bytes");
    LogCapture log;
    auto& service = StartAnalytics();
    EXPECT_TRUE(service.AddDesignEvent("after_repair"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
    EXPECT_EQ(data.Read(std::string(AnalyticsStore::DefaultFileName) + ".corrupt-1"),
              "this is not a database, but somebody's bytes");
    EXPECT_EQ(ReadBack({.sessionId = {}, .category = "design", .last = -1}).size(), 1u);
}

TEST_F(AnalyticsTest, AStoreWithASoundHeaderButDamagedPagesIsMovedAsideOnOpen) {
    {
        auto& service = StartAnalytics();
        // Twelve pads of 2000 characters come to about 24000 bytes, so the store grows well past
        // its first page.
        for (int i = 0; i < 12; ++i)
            ASSERT_TRUE(
                service.AddDesignEvent("filler:" + std::to_string(i), {{"pad", std::string(2000, 'p')}}));
    }
    // The old engine must let go of the file before its bytes are read and overwritten.
    engine.reset();
    // Garbage over every page after the first: the header still says "SQLite format 3".
    std::string bytes = data.Read(AnalyticsStore::DefaultFileName);
    ASSERT_GT(bytes.size(), 8192u);
    // The pattern is fixed, so the damage is the same on each run: offset 4096 gets 189, the next
    // 69.
    for (std::size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 131 % 251);
    data.Write(AnalyticsStore::DefaultFileName, bytes);

    engine = std::make_unique<Engine>();
    // Capturing starts before the service, since the damage is reported while it opens the store.
    LogCapture log;
    auto& service = StartAnalytics();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
    EXPECT_EQ(data.Read(std::string(AnalyticsStore::DefaultFileName) + ".corrupt-1"), bytes);
    EXPECT_TRUE(service.AddDesignEvent("after_repair"));
    EXPECT_TRUE(service.AddDesignEvent("and_after"));
    EXPECT_EQ(ReadBack({.sessionId = {}, .category = "design", .last = -1}).size(), 2u);
}

TEST_F(AnalyticsTest, AHostileRemoteConfigurationIsRefusedAndItsTextNeverReachesTheLogRaw) {
    auto& service = StartAnalytics();
    data.Write(RemoteConfigs::DefaultFileName, R"({"configs":{"inters_cd":"45"}})");
    // The file is noticed as time passes, not when it is written; 1.5 s is enough for it.
    Step(1.5);
    ASSERT_EQ(service.GetRemoteConfigsValueAsString("inters_cd", "30"), "45");

    LogCapture log;
    // Nested deep enough to overflow a recursive parser's stack: refused like a broken file.
    data.Write(RemoteConfigs::DefaultFileName,
               "{\"configs\":" + std::string(200'000, '[') + std::string(200'000, ']') + "}");
    Step(1.5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nested deeper than 64 levels"));
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("inters_cd", "30"), "45");

    // One bad entry does not spoil the rest: the array under the odd key is reported, while
    // inters_cd is still taken as 50. The JSON escapes decode to real control characters, which
    // the log must show as visible escape text.
    data.Write(RemoteConfigs::DefaultFileName,
               "{\"configs\":{\"inters_cd\":\"50\",\"\\u001b[2J\\n[error] forged\":[1]},"
               "\"ab_id\":\"\\u001b]0;title\\u0007\"}");
    Step(1.5);
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("inters_cd", "30"), "50");
    EXPECT_EQ(service.GetABTestingId(), "\x1b]0;title\x07") << "the value itself is served as it is";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "value \"\\x1b[2J\\n[error] forged\" must be"));
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.message.find('\x1b'), std::string::npos) << entry.message;
}

TEST_F(AnalyticsTest, RemoteConfigurationFollowsItsFileAndAnnouncesChanges) {
    auto& service = StartAnalytics();
    int updates = 0;
    service.onRemoteConfigsUpdated.AddListener([&] { ++updates; });
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("inters_cd", "30"), "30") << "nothing arrived yet";

    data.Write(
        RemoteConfigs::DefaultFileName,
        R"({"configs":{"inters_cd":"45","inters_level":3,"flag":true},"ab_id":"exp","ab_variant_id":"B"})");
    Step(1.5);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(service.IsRemoteConfigsReady());
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("inters_cd", "30"), "45");
    // Numbers and booleans are served as text, 3 as "3" and true as "true".
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("inters_level", "2"), "3");
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("flag", ""), "true");
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("missing", "dflt"), "dflt");
    EXPECT_EQ(service.GetABTestingVariantId(), "B");

    Step(3.0);
    EXPECT_EQ(updates, 1) << "an unchanged file is no update";

    LogCapture log;
    // Cut off in mid-object: the error names the file, no update is announced and 45 stays in use.
    data.Write(RemoteConfigs::DefaultFileName, R"({"configs":{"inters_cd":)");
    Step(1.5);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, data.File(RemoteConfigs::DefaultFileName)));
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("inters_cd", "30"), "45")
        << "a broken file loses nothing";

    data.Write(RemoteConfigs::DefaultFileName, R"({"configs":{"inters_cd":"60"}})");
    Step(1.5);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("inters_cd", "30"), "60");
}

TEST_F(AnalyticsTest, AttributionRecordsInstallOnceAndEveryStartWithoutTheKey) {
    const std::string devKey = "af-dev-key-that-must-stay-private";
    {
        auto& attribution = AttributionService::Of(*engine);
        EXPECT_FALSE(attribution.StartSDK()) << "no developer key yet";
        attribution.InitSDK(devKey, "");
        EXPECT_TRUE(attribution.StartSDK());
        EXPECT_TRUE(attribution.SendEvent("level_up", {{"level", "3"}}));
    }
    // The new engine is built before the assignment destroys the old one, so the two exist
    // together for a moment. The data folder stays the same, which lets the second start find the
    // earlier install.
    engine = std::make_unique<Engine>();
    auto& again = AttributionService::Of(*engine);
    again.InitSDK(devKey, "");
    EXPECT_TRUE(again.StartSDK());

    const auto events = ReadBack({.sessionId = {}, .category = "attribution", .last = -1});
    std::vector<std::string> ids;
    for (const auto& e : events)
        ids.push_back(e.eventId);
    // The first start adds an install; the second run adds just its start.
    EXPECT_EQ(ids, (std::vector<std::string>{"install", "start", "level_up", "start"}));
    EXPECT_NE(events[1].fields.find("\"dev_key_id\":\""), std::string::npos);
    EXPECT_EQ(data.Read(AnalyticsStore::DefaultFileName).find(devKey), std::string::npos);
}

} // namespace
