#include "engine/core/Engine.h"
#include "engine/events/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(Event, ListenersRunInSubscriptionOrderOnASnapshot) {
    Event<int> e;
    std::vector<std::string> calls;
    ListenerId second = 0;
    e.AddListener([&](int v) {
        calls.push_back("a" + std::to_string(v));
        // Added during an invocation: first runs on the next one.
        e.AddListener([&](int w) { calls.push_back("late" + std::to_string(w)); });
        e.RemoveListener(second);
    });
    second = e.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1"})) << "a listener removed mid-invoke is not called";
    calls.clear();
    e.RemoveAllListeners();
    e.Invoke(2);
    EXPECT_TRUE(calls.empty());
}

TEST(Event, TheSnapshotHoldsForShortAndLongListenerLists) {
    // Lists of every length keep the same rules: the middle listener removes itself, the one after it and
    // then everything, and adds one; it runs to its end on its own captured state (the sanitizer build
    // catches a handler freed under its own call); the rest of the snapshot is skipped.
    for (const int count : {1, 2, 7, 8, 9, 40}) {
        SCOPED_TRACE(count);
        Event<int> e;
        std::vector<int> calls;
        std::vector<ListenerId> ids;
        const int middle = count / 2;
        for (int i = 0; i < count; ++i) {
            if (i != middle) {
                ids.push_back(e.AddListener([&calls, i](int) { calls.push_back(i); }));
                continue;
            }
            const std::string name = "middle listener " + std::to_string(i);
            ids.push_back(e.AddListener([&, i, name](int) {
                calls.push_back(i);
                e.RemoveListener(ids[i]);
                if (i + 1 < count)
                    e.RemoveListener(ids[i + 1]);
                e.RemoveAllListeners();
                e.AddListener([&calls](int w) { calls.push_back(1000 + w); });
                calls.push_back(static_cast<int>(name.size()));
            }));
        }
        e.Invoke(1);
        std::vector<int> expected;
        for (int i = 0; i <= middle; ++i)
            expected.push_back(i);
        expected.push_back(static_cast<int>(("middle listener " + std::to_string(middle)).size()));
        EXPECT_EQ(calls, expected);
        calls.clear();
        e.Invoke(2);
        EXPECT_EQ(calls, (std::vector<int>{1002})) << "only the listener added mid-invoke is left";
        EXPECT_EQ(e.ListenerCount(), 1);
    }
}

TEST(Event, OwnerAwareListenersAreSkippedOnceTheOwnerIsDestroyed) {
    Engine engine;
    GameObject* window = engine.CreateGameObject("window");
    Event<> clicked;
    int windowCalls = 0, plainCalls = 0;
    clicked.AddListener(window->LifeToken(), [&] { ++windowCalls; });
    clicked.AddListener([&] { ++plainCalls; });
    clicked.Invoke();
    engine.Destroy(window);
    engine.RunFrame(1.f / 60.f);
    clicked.Invoke();
    EXPECT_EQ(windowCalls, 1);
    EXPECT_EQ(plainCalls, 2);
    EXPECT_EQ(clicked.ListenerCount(), 1);
}

TEST(Event, AnEventNeverRaisedLetsGoOfTheListenersOfDestroyedOwners) {
    // A settings event outlives every window and level that subscribes to it, and may never be raised.
    Event<> soundMuteChanged;
    auto handlerState = std::make_shared<int>(0);
    auto living = std::make_shared<char>(0);
    soundMuteChanged.AddListener(living, [handlerState] { ++*handlerState; });
    for (int level = 0; level < 1000; ++level) {
        auto owner = std::make_shared<char>(0);
        soundMuteChanged.AddListener(owner, [handlerState] { ++*handlerState; });
    }
    // Every handler still held keeps a copy of the state: the dead ones must not pile up.
    EXPECT_LT(handlerState.use_count(), 40);
    EXPECT_EQ(soundMuteChanged.ListenerCount(), 1);
    soundMuteChanged.Invoke();
    EXPECT_EQ(*handlerState, 1) << "the living listener still runs";
}

} // namespace
