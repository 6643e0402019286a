/*
 * Drives the ad limiter and the ad manager with a map in place of the remote configuration and a
 * recorder in place of the ad provider. The fixture adds the bus events first and keeps their
 * callbacks, so a test starts a level or hides an advertisement by calling a function. The limiter
 * hears those events, Step moves time on, and CanShowInter is asked at chosen moments. Remote
 * values are put in the map before the limiter is made, or later, followed by InvokeConfigUpdate.
 */
#include "ToolkitTestSupport.h"

#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdsLimiter.h"
#include "Quillo/QuilloToolKit/Runtime/Analytics/RemoteConfigsHandler.h"
#include "Quillo/QuilloToolKit/Runtime/Subscription/SubscriptionsManager.h"
#include "engine/platform/Settings.h"

using namespace Quillo::QuilloToolKit::Runtime;

namespace {

// Serves remote values from a map, as the analytics service would serve them from its configuration.
class MapRemoteConfig : public RemoteConfigsHandler {
public:
    std::map<std::string, std::string> values;
    std::string GetValue(const std::string& key, const std::string& defaultValue) override {
        auto it = values.find(key);
        return it == values.end() ? defaultValue : it->second;
    }
};

// Takes both provider roles so that one list keeps the order of interstitial and rewarded shows;
// the "rw " prefix tells them apart. The reward callback runs at once and the close callback is
// ignored.
class RecordingInterstitial : public IInterstial, public IRewardedAd {
public:
    std::vector<std::string> shown;
    void ShowInterstitial(const std::string& placementID) override { shown.push_back(placementID); }
    void ShowRewarded(const std::string& placementId, Action rwCompleted, Action) override {
        shown.push_back("rw " + placementId);
        if (rwCompleted)
            rwCompleted();
    }
};

class AdsLimiterTest : public toolkit_testing::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The events have to exist before a limiter is made, because the bus refuses a listener
        // for a name it does not know yet.
        auto& bus = EventsObserver::Instance();
        interHiden = bus.AddEvent("InterstitialHiden");
        rewardedHiden = bus.AddEvent("RewardedHiden");
        levelStart = bus.AddEvent("Start");
        levelWin = bus.AddEvent("Win");
        levelFail = bus.AddEvent("Fail");
    }
    std::shared_ptr<AdsLimiter> MakeLimiter() {
        // The tests keep only a reference to the result, so this member is what keeps the limiter
        // alive until the test ends.
        limiter = std::make_shared<AdsLimiter>(remote);
        return limiter;
    }
    // A limiter that lets every interstitial through, so only the subscription slot decides.
    std::shared_ptr<AdsLimiter> PermissiveLimiter() {
        // The elapsed time must be greater than the cool-down, not equal to it. With 0 a second
        // request in the same second would be refused (0 > 0 is false), while -1 lets it pass (0 >
        // -1).
        remote->values = {{"inters_level", "0"}, {"inters_cd", "-1"}, {"inters_cd_rv", "-1"}};
        return MakeLimiter();
    }

    std::shared_ptr<MapRemoteConfig> remote = std::make_shared<MapRemoteConfig>();
    std::shared_ptr<AdsLimiter> limiter;
    BusAction interHiden, rewardedHiden, levelStart, levelWin, levelFail;
};

TEST_F(AdsLimiterTest, TheFirstInterstitialWaitsForLevelTwoAndTheStartUpCoolDown) {
    auto& l = *MakeLimiter();
    levelStart("LevelStart", "1");
    Step(1.0);
    EXPECT_FALSE(l.CanShowInter()) << "level 1";
    levelStart("LevelStart", "2");
    EXPECT_TRUE(l.CanShowInter()) << "level 2, and more than 30 s since the imagined last advertisement";
    levelStart("LevelStart", "abc");
    EXPECT_EQ(l.currentLevel(), 2) << "a parameter that is no number is ignored";
    EXPECT_TRUE(l.CanShowRW());
}

TEST_F(AdsLimiterTest, EachKindOfAdvertisementStartsItsOwnCoolDown) {
    // The two cool-downs differ so that the answers below show which one is in force.
    remote->values = {{"inters_cd", "30"}, {"inters_cd_rv", "60"}};
    auto& l = *MakeLimiter();
    levelStart("LevelStart", "5");
    Step(1.0);
    ASSERT_TRUE(l.CanShowInter());

    interHiden("InterHiden x", 1);
    Step(30.0);
    EXPECT_FALSE(l.CanShowInter()) << "30 whole seconds are not more than 30";
    Step(1.0);
    EXPECT_TRUE(l.CanShowInter());

    rewardedHiden("RWHiden x", 1);
    EXPECT_FALSE(l.lastAdIsInter());
    // 31 s would be enough after an interstitial (31 > 30) but not after a rewarded one (31 < 60).
    // The next 30 s make it 61, which passes.
    Step(31.0);
    EXPECT_FALSE(l.CanShowInter()) << "after a rewarded advertisement the rewarded cool-down applies";
    Step(30.0);
    EXPECT_TRUE(l.CanShowInter());
}

TEST_F(AdsLimiterTest, PlayTimeModeCountsStoredAndNewSecondsWithoutLosingFractions) {
    // Written before the limiter exists, as an earlier launch would have left it. The 25 s stepped
    // below are added to these 100.
    engine::Settings::SetInt(AdsLimiter::PlayedTimeKey, 100);
    remote->values = {{"inters_uselvls", "0"}};
    auto& l = *MakeLimiter();
    ASSERT_FALSE(l.useMinLevels());
    Step(25.0);
    EXPECT_TRUE(l.CanShowInter()) << "125 seconds of play reach the 120 needed";
    EXPECT_EQ(engine::Settings::GetInt(AdsLimiter::PlayedTimeKey), 125);
    Step(0.5);
    EXPECT_EQ(l.PlayedTime(), 125);
    // The readings are whole seconds of a running total: 125.5 reads as 125, then 126.1 as 126. If
    // the fraction were dropped at each reading, 0.5 and 0.6 would both count as nothing and the
    // result would stay at 125.
    Step(0.6);
    EXPECT_EQ(l.PlayedTime(), 126) << "the half second left over at the last reading still counts";
    engine::Settings::Reload();
    EXPECT_EQ(engine::Settings::GetInt(AdsLimiter::PlayedTimeKey), 126) << "kept across launches";
}

TEST_F(AdsLimiterTest, RemoteValuesApplyOnlyWhenTheyParse) {
    auto& l = *MakeLimiter();
    struct Case {
        const char* key;
        const char* value;
        std::function<int()> read;
        int expected;
    };
    // Turned into a number so that the switch and the whole-number settings can share one table.
    const auto useLevels = [&] { return l.useMinLevels() ? 1 : 0; };
    const auto cooldown = [&] { return l.interstitialCDAfterInter(); };
    // The order of the rows matters, because one limiter goes through them all and a refused value
    // leaves the previous one standing. So "abc" reads as 1 at first but as 0 after the row with
    // "0", and 99999999999, too large for a 32-bit int, leaves 50. For the switch only "1" means
    // on; "2" parses and turns it off.
    const std::vector<Case> cases{
        {"inters_uselvls", "abc", useLevels, 1},
        {"inters_uselvls", "0", useLevels, 0},
        {"inters_uselvls", "abc", useLevels, 0},
        {"inters_uselvls", "1", useLevels, 1},
        {"inters_uselvls", "2", useLevels, 0},
        {"inters_cd", "45", cooldown, 45},
        {"inters_cd", " 50 ", cooldown, 50},
        {"inters_cd", "abc", cooldown, 50},
        {"inters_cd", "", cooldown, 50},
        {"inters_cd", "99999999999", cooldown, 50},
        {"inters_cd", "-5", cooldown, -5},
        {"inters_cd", "4.5", cooldown, -5},
        {"inters_level", "3", [&] { return l.minLevelToShowAd(); }, 3},
        {"inters_seconds", "200", [&] { return l.minPlaytimeToShowAd(); }, 200},
        {"inters_cd_rv", "15", [&] { return l.interstitialCDAfterRewarded(); }, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.value + "\"");
        remote->values[c.key] = c.value;
        // Changing the map alone does nothing; this call makes the limiter read the values again.
        remote->InvokeConfigUpdate();
        EXPECT_EQ(c.read(), c.expected);
    }
}

TEST_F(AdsLimiterTest, EveryFifthInterstitialRequestBelongsToTheSubscriptionPrompt) {
    auto shows = std::make_shared<RecordingInterstitial>();
    AdManager manager(shows, shows, PermissiveLimiter());
    SubscriptionsManager::_SubscriptionEvery = 5;
    // Of the twelve requests the 5th and 10th fall to the prompt, so p5 and p10 are missing from
    // the list.
    for (int i = 1; i <= 12; ++i)
        manager.ShowInterstitialAd("p" + std::to_string(i));
    EXPECT_EQ(shows->shown,
              (std::vector<std::string>{"p1", "p2", "p3", "p4", "p6", "p7", "p8", "p9", "p11", "p12"}));

    // With 1 each interstitial request is a prompt turn, so "never" must not be recorded.
    SubscriptionsManager::_SubscriptionEvery = 1;
    manager.ShowInterstitialAd("never");
    manager.ShowRewardedAd(
        "rewarded", [] {}, [] {});
    EXPECT_EQ(shows->shown.back(), "rw rewarded") << "rewarded requests always go through";
    // The value is static and outlives this fixture, so it is put back for whatever test runs
    // next.
    SubscriptionsManager::_SubscriptionEvery = 5;
}

TEST_F(AdsLimiterTest, AutomaticInterstitialsFollowLevelEndsOnlyWhenSwitchedOn) {
    auto shows = std::make_shared<RecordingInterstitial>();
    {
        // The inner block ends this manager before the next one is made, so only one manager at a
        // time can react to a level end.
        AdManager off(shows, shows, PermissiveLimiter());
        levelWin("LevelComplete", "3");
        EXPECT_TRUE(shows->shown.empty());
    }
    // The switch is changed before the second manager is built, which then works with the new
    // settings.
    UseSettings([](rapidjson::Document& doc) { doc["_adsSettings"]["automaticInterOnComleteLevel"] = true; });
    {
        // Uses the limiter that PermissiveLimiter left in the fixture, so the settings are the
        // only difference between the two halves.
        AdManager on(shows, shows, limiter);
        levelWin("LevelComplete", "3");
        levelFail("LevelFail", "4");
    }
    levelWin("LevelComplete", "5");
    EXPECT_EQ(shows->shown, (std::vector<std::string>{"OnWinScreen", "OnLoseScreen"}))
        << "a finalised manager no longer listens";
}

} // namespace
