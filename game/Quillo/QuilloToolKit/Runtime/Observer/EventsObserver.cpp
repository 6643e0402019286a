/*
 * Implements the toolkit's event bus: named events that a producer adds and listeners register on.
 * AddEvent returns a callback bound to the name; calling it looks the name up in the current bus
 * and runs the listeners. Events with one payload live in _events and those with two in _events2,
 * so the same name can exist in both independently. An event must be added before anyone registers
 * on it, as registering on an unknown name is only logged and dropped. There is no locking here.
 */
#include "Quillo/QuilloToolKit/Runtime/Observer/EventsObserver.h"

#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"

#include <algorithm>

namespace Quillo::QuilloToolKit::Runtime {

namespace {
// A static inside a function, so the holder exists from the first call on, whichever source file
// makes it.
std::unique_ptr<EventsObserver>& ObserverSlot() {
    static std::unique_ptr<EventsObserver> instance;
    return instance;
}

// Removes one entry, the most recent equal one: taking A from [A, B, A] leaves [A, B]. A reverse
// iterator's base lies one past its element, hence the std::next before erase. An action that is
// not found changes nothing.
template <class Action> void RemoveLast(std::vector<Action>& actions, const Action& action) {
    auto it = std::find(actions.rbegin(), actions.rend(), action);
    if (it != actions.rend())
        actions.erase(std::next(it).base());
}
} // namespace

EventsObserver& EventsObserver::Instance() {
    auto& slot = ObserverSlot();
    if (!slot)
        slot = std::make_unique<EventsObserver>();
    return *slot;
}

// For clean-up code and others that must not bring a bus into being; null before the first
// Instance() and after a reset.
EventsObserver* EventsObserver::InstanceIfExists() {
    return ObserverSlot().get();
}

// Ignored without a message when a bus exists, and the one passed in is destroyed.
void EventsObserver::SetInstance(std::unique_ptr<EventsObserver> observer) {
    auto& slot = ObserverSlot();
    if (!slot)
        slot = std::move(observer);
}

// Drops all events and listeners. A callback handed out earlier works again only once its name is
// added to the next bus.
void EventsObserver::ResetInstance() {
    ObserverSlot().reset();
}

BusAction EventsObserver::AddEvent(const std::string& eventName) {
    // The first producer keeps the name and its listeners; a second one gets an empty callback.
    if (_events.contains(eventName)) {
        QuilloGamesLoger::DebugError("Event with name= " + eventName + "  is already presented in observer");
        return nullptr;
    }
    // Goes through Instance() rather than this bus, so a producer that outlives a reset bus only gets
    // the "wasnt Added" error instead of reaching a dead object.
    BusAction callback = [eventName](const std::string& first, const EventObject& second) {
        Instance().Invoke(eventName, first, second);
    };
    // Starts without listeners. The stored copy of the callback serves InvokeEvent and lets
    // IsConnection recognise the owner.
    _events[eventName] = {{}, callback};
    return callback;
}

BusAction EventsObserver::RemoveEvent(const std::string& eventName) {
    auto it = _events.find(eventName);
    if (it == _events.end()) {
        QuilloGamesLoger::DebugError("Event with name= " + eventName + "  wasnt presented for removal");
        return nullptr;
    }
    // Copied out before the erase, which destroys the entry along with its list of listeners.
    BusAction callback = it->second.connectionCallBack;
    _events.erase(it);
    return callback;
}

void EventsObserver::RegisterAction(const std::string& eventName, const BusAction& action) {
    auto it = _events.find(eventName);
    if (it == _events.end()) {
        QuilloGamesLoger::DebugError("Event with name= " + eventName + " wasnt Added");
        return;
    }
    // Duplicates are not filtered: an action registered twice runs twice per raise and needs two
    // removals.
    it->second.registredActions.push_back(action);
}

void EventsObserver::RemoveAction(const std::string& eventName, const BusAction& action) {
    auto it = _events.find(eventName);
    if (it == _events.end()) {
        QuilloGamesLoger::DebugError("Event with name= " + eventName + " wasnt Added");
        return;
    }
    RemoveLast(it->second.registredActions, action);
}

// Raises an event by name, for code that does not hold the producer's callback. The call goes
// through that callback and so ends in Invoke on the current instance.
void EventsObserver::InvokeEvent(const std::string& eventName, const std::string& param1,
                                 const EventObject& param2) {
    auto it = _events.find(eventName);
    if (it == _events.end()) {
        QuilloGamesLoger::DebugError("Event with name= " + eventName + "  is not present in observer");
        return;
    }
    // Copied: the callback may remove the event while it runs.
    BusAction callback = it->second.connectionCallBack;
    callback(param1, param2);
}

// InvokedName selects the event, while eventName is just the first argument handed to listeners.
// If the callback from AddEvent("Win") is called with "a" and some data, this runs as
// Invoke("Win", "a", data) and each listener receives "a" and data.
void EventsObserver::Invoke(const std::string& InvokedName, const std::string& eventName,
                            const EventObject& parametrs) {
    auto it = _events.find(InvokedName);
    if (it == _events.end()) {
        QuilloGamesLoger::DebugError("Event with name=" + InvokedName + " wasnt Added");
        return;
    }
    // A listener may register or remove listeners (the rewarded close handler removes itself), so the
    // ones registered when the event was raised are the ones that hear it.
    const auto listeners = it->second.registredActions;
    for (const auto& action : listeners)
        action(eventName, parametrs);
}

// The two-payload counterpart of AddEvent, with the same rule that the first producer keeps the
// name.
BusAction3 EventsObserver::AddEvent2(const std::string& eventName) {
    if (_events2.contains(eventName)) {
        QuilloGamesLoger::DebugError("Event with name=" + eventName + " is already presented in observer");
        return nullptr;
    }
    BusAction3 callback = [eventName](const std::string& first, const EventObject& second,
                                      const EventObject& third) {
        // Four arguments select the Invoke overload that searches _events2.
        Instance().Invoke(eventName, first, second, third);
    };
    _events2[eventName] = {{}, callback};
    return callback;
}

BusAction3 EventsObserver::RemoveEvent2(const std::string& eventName) {
    auto it = _events2.find(eventName);
    if (it == _events2.end()) {
        QuilloGamesLoger::DebugError("Event with name=" + eventName + " wasnt presented for removal");
        return nullptr;
    }
    BusAction3 callback = it->second.connectionCallBack;
    _events2.erase(it);
    return callback;
}

// The type of the action picks the table: a BusAction3 is looked up only among the two-payload
// events, even if _events has the same name.
void EventsObserver::RegisterAction(const std::string& eventName, const BusAction3& action) {
    auto it = _events2.find(eventName);
    if (it == _events2.end()) {
        QuilloGamesLoger::DebugError("Event with name=" + eventName + " wasnt Added");
        return;
    }
    it->second.registredActions.push_back(action);
}

void EventsObserver::RemoveAction(const std::string& eventName, const BusAction3& action) {
    auto it = _events2.find(eventName);
    if (it == _events2.end()) {
        QuilloGamesLoger::DebugError("Event with name=" + eventName + " wasnt Added");
        return;
    }
    RemoveLast(it->second.registredActions, action);
}

void EventsObserver::Invoke(const std::string& InvokedName, const std::string& eventName,
                            const EventObject& param1, const EventObject& param2) {
    auto it = _events2.find(InvokedName);
    if (it == _events2.end()) {
        QuilloGamesLoger::DebugError("Event with name=" + InvokedName + " wasnt Added");
        return;
    }
    // Iterates over a copy, since a listener that registers or removes during the loop would
    // otherwise invalidate the iterators. One removed midway still hears this raise; one added
    // midway waits for the next.
    const auto listeners = it->second.registredActions;
    for (const auto& action : listeners)
        action(eventName, param1, param2);
}

// An empty callback never matches, so a producer whose AddEvent was refused cannot pass for the
// owner.
bool EventsObserver::IsConnection(const std::string& eventName, const BusAction& callback) const {
    auto it = _events.find(eventName);
    return it != _events.end() && callback && it->second.connectionCallBack == callback;
}

bool EventsObserver::IsConnection2(const std::string& eventName, const BusAction3& callback) const {
    auto it = _events2.find(eventName);
    return it != _events2.end() && callback && it->second.connectionCallBack == callback;
}

// Gives 0 both for an unknown event and for one without listeners; duplicates count separately.
int EventsObserver::ListenerCount(const std::string& eventName) const {
    auto it = _events.find(eventName);
    return it == _events.end() ? 0 : static_cast<int>(it->second.registredActions.size());
}

int EventsObserver::ListenerCount2(const std::string& eventName) const {
    auto it = _events2.find(eventName);
    return it == _events2.end() ? 0 : static_cast<int>(it->second.registredActions.size());
}

} // namespace Quillo::QuilloToolKit::Runtime
