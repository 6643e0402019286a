#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

// A multicast event: listeners run in subscription order. Invoke works on a snapshot, so a listener
// added during an invocation first runs on the next one, and a listener removed during an invocation
// is not called any more.
//
// Listeners may name an owner (a scene object's life token). Once the owner is destroyed the listener
// is skipped and dropped: a window can subscribe to a service event and never unsubscribe.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    ListenerId AddListener(Handler handler) { return Add(std::move(handler), {}, false); }
    ListenerId AddListener(std::weak_ptr<const void> owner, Handler handler) {
        return Add(std::move(handler), std::move(owner), true);
    }
    ListenerId operator+=(Handler handler) { return AddListener(std::move(handler)); }

    void RemoveListener(ListenerId id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                _listeners.erase(it);
                return;
            }
        }
    }
    void RemoveAllListeners() {
        for (auto& l : _listeners)
            l->removed = true;
        _listeners.clear();
    }

    void Invoke(Args... args) {
        const std::size_t count = _listeners.size();
        if (count == 0)
            return;
        // The snapshot holds each listener, and so its handler, alive through its own call whatever the
        // handlers do to the list. Most events have a few listeners and many are raised every frame (each
        // ship's update, the cameras placed), so a short list is copied on the stack rather than the heap.
        if (count <= kStackSnapshot) {
            std::array<std::shared_ptr<Listener>, kStackSnapshot> snapshot;
            std::copy(_listeners.begin(), _listeners.end(), snapshot.begin());
            Run(snapshot.data(), count, args...);
        } else {
            const std::vector<std::shared_ptr<Listener>> snapshot = _listeners;
            Run(snapshot.data(), count, args...);
        }
    }

    int ListenerCount() const {
        int n = 0;
        for (auto& l : _listeners)
            if (!(l->owned && l->owner.expired()))
                ++n;
        return n;
    }
    bool Empty() const { return ListenerCount() == 0; }

private:
    struct Listener {
        ListenerId id;
        Handler handler;
        std::weak_ptr<const void> owner;
        bool owned;
        bool removed = false;
    };

    ListenerId Add(Handler handler, std::weak_ptr<const void> owner, bool owned) {
        // An event that is seldom raised (a setting toggled, a purchase) would otherwise hold on to the
        // listener of every window and level that ever subscribed to it, and with it the token of each
        // destroyed owner, for the whole run. Dropping the dead ones whenever the list has doubled since
        // the last sweep keeps it to the living at a constant cost per subscription.
        if (_listeners.size() >= _sweepAt) {
            Prune();
            _sweepAt = std::max(kFirstSweep, 2 * _listeners.size());
        }
        auto l = std::make_shared<Listener>(Listener{++_nextId, std::move(handler), std::move(owner), owned});
        _listeners.push_back(l);
        return l->id;
    }
    void Run(const std::shared_ptr<Listener>* snapshot, std::size_t count, Args&... args) {
        bool sawDeadOwner = false;
        for (std::size_t i = 0; i < count; ++i) {
            Listener& l = *snapshot[i];
            if (l.removed)
                continue;
            if (l.owned && l.owner.expired()) {
                sawDeadOwner = true;
                continue;
            }
            l.handler(args...);
        }
        if (sawDeadOwner)
            Prune();
    }
    void Prune() {
        std::erase_if(_listeners, [](const std::shared_ptr<Listener>& l) {
            if (l->owned && l->owner.expired()) {
                l->removed = true;
                return true;
            }
            return false;
        });
    }

    static constexpr std::size_t kFirstSweep = 8;
    static constexpr std::size_t kStackSnapshot = 8;

    std::vector<std::shared_ptr<Listener>> _listeners;
    std::size_t _sweepAt = kFirstSweep;
    ListenerId _nextId = 0;
};

} // namespace engine
