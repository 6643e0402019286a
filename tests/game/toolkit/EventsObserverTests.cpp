/*
 * Pins down how the event bus behaves. AddEvent returns a callback that raises the new event,
 * RegisterAction attaches listeners to it by name, and InvokeEvent raises it without the callback;
 * AddEvent2 does the same for events with three arguments. An event must be added before listeners
 * can join it, and misuse is logged as an error and otherwise changes nothing. The last test
 * covers the event names that the toolkit builds from its enumerations.
 */
#include "ToolkitTestSupport.h"

#include "Quillo/QuilloToolKit/Runtime/Core/AdEventsNameCreator.h"

using namespace Quillo::QuilloToolKit::Runtime;
using engine::LogLevel;

namespace {

class EventsObserverTest : public toolkit_testing::ToolkitTest {
protected:
    EventsObserver& bus = EventsObserver::Instance();
    std::vector<std::string> heard;
    // The listeners are members because RemoveAction needs an action equal to the registered one.
    // Each writes its own label, which makes the call order visible.
    BusAction first = [this](const std::string& name, const EventObject& value) {
        heard.push_back("first " + name + " " + value.ToString());
    };
    BusAction second = [this](const std::string& name, const EventObject& value) {
        heard.push_back("second " + name + " " + value.ToString());
    };
};

TEST_F(EventsObserverTest, ARaisedEventReachesItsListenersInRegistrationOrder) {
    const BusAction raise = bus.AddEvent("Win");
    ASSERT_TRUE(raise);
    bus.RegisterAction("Win", first);
    bus.RegisterAction("Win", second);
    // Registering the same action twice is allowed and means two calls for each raise, so two
    // raises give six entries.
    bus.RegisterAction("Win", first);
    raise("LevelComplete", "12");
    // Text and whole numbers both travel as an EventObject and print alike, so 13 is heard in the
    // same form as "12".
    bus.InvokeEvent("Win", "LevelComplete", 13);
    EXPECT_EQ(heard, (std::vector<std::string>{"first LevelComplete 12", "second LevelComplete 12",
                                               "first LevelComplete 12", "first LevelComplete 13",
                                               "second LevelComplete 13", "first LevelComplete 13"}));

    heard.clear();
    // The list was first, second, first. Taking out the last match leaves first, second; taking
    // out the earliest would leave second, first.
    bus.RemoveAction("Win", first);
    raise("LevelComplete", "14");
    EXPECT_EQ(heard, (std::vector<std::string>{"first LevelComplete 14", "second LevelComplete 14"}))
        << "removing takes out the last registration only";
}

TEST_F(EventsObserverTest, UnknownAndDuplicateNamesAreReportedAndChangeNothing) {
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* message;
    };
    // The messages are compared in full, including their uneven spacing, so a change of wording in
    // the bus has to be repeated here. A refused AddEvent or RemoveEvent returns an empty
    // callback, which tests as false.
    const std::vector<Case> cases{
        {"duplicate", [&] { EXPECT_FALSE(bus.AddEvent("Win")); },
         "Event with name= Win  is already presented in observer"},
        {"register", [&] { bus.RegisterAction("Nope", first); }, "Event with name= Nope wasnt Added"},
        {"remove listener", [&] { bus.RemoveAction("Nope", first); }, "Event with name= Nope wasnt Added"},
        {"invoke", [&] { bus.Invoke("Nope", "x", "y"); }, "Event with name=Nope wasnt Added"},
        {"raise", [&] { bus.InvokeEvent("Nope", "x", "y"); },
         "Event with name= Nope  is not present in observer"},
        {"remove event", [&] { EXPECT_FALSE(bus.RemoveEvent("Nope")); },
         "Event with name= Nope  wasnt presented for removal"},
        {"duplicate 2", [&] { EXPECT_FALSE(bus.AddEvent2("RewardedFailed")); },
         "Event with name=RewardedFailed is already presented in observer"},
        {"register 2", [&] { bus.RegisterAction("Nope", BusAction3([](auto&, auto&, auto&) {})); },
         "Event with name=Nope wasnt Added"},
        {"invoke 2", [&] { bus.Invoke("Nope", "x", "y", "z"); }, "Event with name=Nope wasnt Added"},
        {"remove event 2", [&] { EXPECT_FALSE(bus.RemoveEvent2("Nope")); },
         "Event with name=Nope wasnt presented for removal"},
    };
    // Both events are added before the loop runs the table, because the duplicate rows need a name
    // that is already taken.
    const BusAction raise = bus.AddEvent("Win");
    bus.AddEvent2("RewardedFailed");
    bus.RegisterAction("Win", first);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each row, so that the count of one covers that row alone.
        engine::LogCapture log;
        c.act();
        // A failed ASSERT leaves the test here, which keeps the two lines below from reading an
        // entry that does not exist.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].message, c.message);
    }
    raise("LevelComplete", "1");
    EXPECT_EQ(heard, (std::vector<std::string>{"first LevelComplete 1"}))
        << "the first definition stays in place";
}

TEST_F(EventsObserverTest, AListenerRegisteredBeforeItsEventNeverHearsIt) {
    // Refused, since "Start" is unknown at this point. The bus does not remember the request, so
    // adding the event afterwards does not connect it.
    bus.RegisterAction("Start", first);
    const BusAction raise = bus.AddEvent("Start");
    raise("LevelStart", "1");
    EXPECT_TRUE(heard.empty());

    // Starts after the refused registration, so that its error is not counted. An event without
    // listeners is no error; only an unknown name is.
    engine::LogCapture log;
    bus.InvokeEvent("Start", "LevelStart", "2");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "raising an event nobody listens to does nothing";
}

TEST_F(EventsObserverTest, RemovingAnEventHandsBackItsCallbackAndForgetsItsListeners) {
    const BusAction raise = bus.AddEvent("Fail");
    bus.RegisterAction("Fail", first);
    const BusAction removed = bus.RemoveEvent("Fail");
    // Callbacks can be compared, and removal returns one equal to what AddEvent gave.
    EXPECT_TRUE(removed == raise);

    // The name is free again, so this is no duplicate and the callback is not empty. The listener
    // of the removed event does not come back with it.
    const BusAction again = bus.AddEvent("Fail");
    ASSERT_TRUE(again);
    EXPECT_EQ(bus.ListenerCount("Fail"), 0);
    bus.RegisterAction("Fail", second);
    again("LevelFail", "3");
    engine::LogCapture log;
    // The callback from before the removal still works. It looks the event up by name when called,
    // so it reaches the listener of the newer "Fail".
    raise("LevelFail", "4");
    EXPECT_EQ(heard, (std::vector<std::string>{"second LevelFail 3", "second LevelFail 4"}))
        << "a connection callback raises the event by name";
}

TEST_F(EventsObserverTest, ThreeArgumentEventsCarryBothObjects) {
    const BusAction3 raise = bus.AddEvent2("RewardedRewardRecieved");
    std::vector<std::string> got;
    // Held in a variable so that the very same action can be taken out again below.
    const BusAction3 listener = [&](const std::string& unit, const EventObject& reward,
                                    const EventObject& info) {
        got.push_back(unit + "|" + reward.ToString() + "|" + info.ToString());
    };
    bus.RegisterAction("RewardedRewardRecieved", listener);
    // The plain 5 and true become EventObjects on the way; true prints as "True", with a capital
    // letter.
    raise("unit", 5, true);
    bus.RemoveAction("RewardedRewardRecieved", listener);
    raise("unit", 6, false);
    EXPECT_EQ(got, (std::vector<std::string>{"unit|5|True"}));
}

TEST_F(EventsObserverTest, MemberListenersCompareByObjectAndMethod) {
    struct Listener {
        int count = 0;
        void On(const std::string&, const EventObject&) { ++count; }
    } a, b;
    const BusAction raise = bus.AddEvent("Win");
    bus.RegisterAction("Win", BusAction::Bind(&a, &Listener::On));
    bus.RegisterAction("Win", BusAction::Bind(&b, &Listener::On));
    // Bind builds a new action here, yet it removes the one registered above, because equality
    // looks at the object and the method. The action for b has the same method but another object,
    // so it stays.
    bus.RemoveAction("Win", BusAction::Bind(&a, &Listener::On));
    raise("LevelComplete", "1");
    EXPECT_EQ(a.count, 0);
    EXPECT_EQ(b.count, 1);
}

TEST(AdEventsNameCreatorTest, NamesAreTheEnumerationNames) {
    using N = AdEventsNameCreator;
    // A name is the advertisement type followed by the action, spelled as in the enumerations:
    // Rewarded and Hiden give "RewardedHiden". Listeners find events by this text, so respelling
    // an enumerator also renames its event.
    EXPECT_EQ(N::GetName(AdTypes::Rewarded, AdActionsEnum::Hiden), "RewardedHiden");
    EXPECT_EQ(N::GetName(AdTypes::Interstitial, AdActionsEnum::Hiden), "InterstitialHiden");
    EXPECT_EQ(N::GetName(AdTypes::Rewarded, AdActionsEnum::RewardRecieved), "RewardedRewardRecieved");
    EXPECT_EQ(N::GetName(AdTypes::Banner, AdActionsEnum::Clicked), "BannerClicked");
    EXPECT_EQ(N::GetName(GameLoopEnum::Win), "Win");
    EXPECT_EQ(N::GetName(GameLoopEnum::SubscriptionShow), "SubscriptionShow");
    const std::vector<std::pair<AdActionsEnum, std::string>> actions{
        {AdActionsEnum::Undefined, "Undefined"},
        {AdActionsEnum::Clicked, "Clicked"},
        {AdActionsEnum::Shown, "Shown"},
        {AdActionsEnum::Failed, "Failed"},
        {AdActionsEnum::RewardRecieved, "RewardRecieved"},
        {AdActionsEnum::Request, "Request"},
        {AdActionsEnum::Loaded, "Loaded"},
        {AdActionsEnum::Hiden, "Hiden"}};
    for (const auto& [action, name] : actions)
        EXPECT_EQ(N::ToString(action), name);
    // A value that has no enumerator prints as its number and does not fail.
    EXPECT_EQ(N::ToString(static_cast<GameLoopEnum>(9)), "9");
}

} // namespace
