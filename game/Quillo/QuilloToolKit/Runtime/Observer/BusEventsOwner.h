#pragma once
#include "Quillo/QuilloToolKit/Runtime/Observer/EventsObserver.h"

#include <string>
#include <utility>
#include <vector>

namespace Quillo::QuilloToolKit::Runtime {

// The events a producer created on the bus. When the producer goes, so do its events (and only those
// still its own), so the bus never keeps a connection to a dead producer and a later producer of the
// same name starts cleanly.
class BusEventsOwner {
public:
    BusEventsOwner() = default;
    BusEventsOwner(const BusEventsOwner&) = delete;
    BusEventsOwner& operator=(const BusEventsOwner&) = delete;
    ~BusEventsOwner();

    // AddEvent / AddEvent2 on the bus; the callback is empty when the name existed already.
    BusAction Add(const std::string& eventName);
    BusAction3 Add2(const std::string& eventName);

private:
    std::vector<std::pair<std::string, BusAction>> _events;
    std::vector<std::pair<std::string, BusAction3>> _events2;
};

} // namespace Quillo::QuilloToolKit::Runtime
