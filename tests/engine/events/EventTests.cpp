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

} // namespace
