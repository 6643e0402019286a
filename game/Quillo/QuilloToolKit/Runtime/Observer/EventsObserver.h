#pragma once
#include "Quillo/QuilloToolKit/Runtime/Observer/EventData.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/EventObject.h"

#include <map>
#include <memory>
#include <string>

namespace Quillo::QuilloToolKit::Runtime {

// Listener of an event of the first family: (text, object).
using BusAction = ObserverAction<const std::string&, const EventObject&>;
// Listener of an event of the second family: (text, object, object).
using BusAction3 = ObserverAction<const std::string&, const EventObject&, const EventObject&>;

// The toolkit's named event bus. A producer adds an event and keeps the connection callback it gets
// back; listeners register by name; raising the event calls them in registration order. Unknown names
// and duplicates are logged and ignored, never fatal.
class EventsObserver {
public:
    static EventsObserver& Instance();
    // The bus if one exists; never creates one (tear-down paths).
    static EventsObserver* InstanceIfExists();
    // Takes effect only while no bus exists.
    static void SetInstance(std::unique_ptr<EventsObserver> observer);
    // Drops the bus with every event and listener (process end, and between tests).
    static void ResetInstance();

    // ---- Events with two arguments ----
    BusAction AddEvent(const std::string& eventName);
    BusAction RemoveEvent(const std::string& eventName);
    void RegisterAction(const std::string& eventName, const BusAction& action);
    void RemoveAction(const std::string& eventName, const BusAction& action);
    void InvokeEvent(const std::string& eventName, const std::string& param1, const EventObject& param2);
    void Invoke(const std::string& InvokedName, const std::string& eventName, const EventObject& parametrs);

    // ---- Events with three arguments ----
    BusAction3 AddEvent2(const std::string& eventName);
    BusAction3 RemoveEvent2(const std::string& eventName);
    void RegisterAction(const std::string& eventName, const BusAction3& action);
    void RemoveAction(const std::string& eventName, const BusAction3& action);
    void Invoke(const std::string& InvokedName, const std::string& eventName, const EventObject& param1,
                const EventObject& param2);

    bool HasEvent(const std::string& eventName) const { return _events.contains(eventName); }
    bool HasEvent2(const std::string& eventName) const { return _events2.contains(eventName); }
    // Whether `callback` is the connection callback of the event of that name (a producer checking that
    // the event it is about to remove is still its own).
    bool IsConnection(const std::string& eventName, const BusAction& callback) const;
    bool IsConnection2(const std::string& eventName, const BusAction3& callback) const;
    int ListenerCount(const std::string& eventName) const;
    int ListenerCount2(const std::string& eventName) const;

private:
    std::map<std::string, EventData<const std::string&, const EventObject&>> _events;
    std::map<std::string, EventData<const std::string&, const EventObject&, const EventObject&>> _events2;
};

} // namespace Quillo::QuilloToolKit::Runtime
