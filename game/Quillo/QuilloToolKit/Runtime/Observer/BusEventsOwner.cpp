/*
 * Records the events a producer managed to add to the bus and removes them in the destructor. A
 * refused name yields an empty callback and is not recorded.
 */
#include "Quillo/QuilloToolKit/Runtime/Observer/BusEventsOwner.h"

namespace Quillo::QuilloToolKit::Runtime {

BusAction BusEventsOwner::Add(const std::string& eventName) {
    BusAction callback = EventsObserver::Instance().AddEvent(eventName);
    if (callback)
        _events.emplace_back(eventName, callback);
    return callback;
}

BusAction3 BusEventsOwner::Add2(const std::string& eventName) {
    BusAction3 callback = EventsObserver::Instance().AddEvent2(eventName);
    if (callback)
        _events2.emplace_back(eventName, callback);
    return callback;
}

BusEventsOwner::~BusEventsOwner() {
    // Does not create a bus just to clean it up.
    EventsObserver* bus = EventsObserver::InstanceIfExists();
    if (!bus)
        return;
    // The name may since have been removed and added by another producer, whose event must stay.
    for (const auto& [name, callback] : _events)
        if (bus->IsConnection(name, callback))
            bus->RemoveEvent(name);
    for (const auto& [name, callback] : _events2)
        if (bus->IsConnection2(name, callback))
            bus->RemoveEvent2(name);
}

} // namespace Quillo::QuilloToolKit::Runtime
