/*
 * Plays runs of finished levels through the event bus and checks at which levels the subscription
 * and rating prompts appear. A fixture raises Win or Fail for each level while both managers are
 * alive, and two recorders write the current level number into its vectors. The last tests call
 * the subscription classes directly to pin the interval of zero and the order of the start-up
 * callback.
 */
#include "ToolkitTestSupport.h"

#include "Quillo/QuilloToolKit/Runtime/RateUs/RateUsManager.h"
#include "Quillo/QuilloToolKit/Runtime/Subscription/DummySubscription.h"
#include "Quillo/QuilloToolKit/Runtime/Subscription/SodekSubscription.h"
#include "Quillo/QuilloToolKit/Runtime/Subscription/SubscriptionsManager.h"

using namespace Quillo::QuilloToolKit::Runtime;

namespace {

class CountingRateUs : public IRateUs {
public:
    // Both pointers borrow fields of the fixture and must be set before the first ShowRateUS call,
    // which dereferences them unchecked.
    std::vector<int>* at = nullptr;
    const int* level = nullptr;
    void ShowRateUS() override { at->push_back(*level); }
};

class PromptScheduleTest : public toolkit_testing::ToolkitTest {
protected:
    // Finishes `count` levels, alternating wins and losses, and notes where each prompt appeared.
    void FinishLevels(int count) {
        auto& bus = EventsObserver::Instance();
        const BusAction win = bus.AddEvent("Win");
        const BusAction fail = bus.AddEvent("Fail");
        auto subscription = std::make_shared<DummySubscription>();
        bus.RegisterAction("SubscriptionShow", [this](const std::string&, const EventObject&) {
            subscriptionAt.push_back(level);
        });
        auto rateUs = std::make_shared<CountingRateUs>();
        rateUs->at = &rateUsAt;
        rateUs->level = &level;
        RateUsManager rateUsManager(rateUs);
        SubscriptionsManager subscriptions(subscription);
        // The counter is the member, not a local, because both recorders read it while the event
        // is being raised.
        for (level = 1; level <= count; ++level)
            (level % 2 ? win : fail)("LevelComplete", std::to_string(level));
    }

    int level = 0;
    std::vector<int> subscriptionAt;
    std::vector<int> rateUsAt;
};

TEST_F(PromptScheduleTest, RateUsGivesWayToTheSubscriptionPrompt) {
    FinishLevels(60);
    // Ratings fall on multiples of 6, except 30 and 60, which are also multiples of 5 and go to
    // the subscription.
    EXPECT_EQ(rateUsAt, (std::vector<int>{6, 12, 18, 24, 36, 42, 48, 54}));
    EXPECT_EQ(subscriptionAt, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60}));
}

TEST_F(PromptScheduleTest, AnIntervalOfOneLeavesNoRoomForRatings) {
    UseSettings([](rapidjson::Document& doc) { doc["_subscriptionSettings"]["showSubscriptionEvery"] = 1; });
    FinishLevels(12);
    EXPECT_TRUE(rateUsAt.empty());
    EXPECT_EQ(subscriptionAt.size(), 12u);
}

TEST_F(PromptScheduleTest, AnIntervalOfZeroIsNeverDue) {
    // The interval is static, so the change outlives this test body until the fixture's reset puts
    // back 5.
    SubscriptionsManager::_SubscriptionEvery = 0;
    EXPECT_FALSE(SubscriptionsManager::CanShowSubscription(5));
    EXPECT_FALSE(SubscriptionsManager::CanShowSubscription(0));
}

TEST_F(PromptScheduleTest, TheStartUpPromptOpensRunsTheCallbackAndCloses) {
    auto subscription = std::make_shared<DummySubscription>();
    toolkit_testing::BusRecorder bus;
    bus.Listen("SubscriptionShow");
    bus.Listen("SubscriptionClosed");
    SubscriptionsManager manager(subscription);
    manager.FirstSubscription([&] { bus.calls.push_back("callback"); });
    EXPECT_EQ(bus.calls,
              (std::vector<std::string>{"SubscriptionShow 1", "callback", "SubscriptionClosed 1"}));
}

TEST_F(PromptScheduleTest, ThePartnerSubscriptionKeepsItsStartUpCallback) {
    SodekSubscription subscription;
    int closed = 0;
    subscription.FirstSubscription([&] { ++closed; });
    subscription.ShowSubscription([&] { ++closed; });
    // Neither the start-up call nor the ordinary one has run its callback by the time both have
    // returned.
    EXPECT_EQ(closed, 0);
}

} // namespace
