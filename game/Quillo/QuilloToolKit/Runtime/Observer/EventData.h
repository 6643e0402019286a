#pragma once
#include "Quillo/QuilloToolKit/Runtime/Observer/ObserverAction.h"

#include <vector>

namespace Quillo::QuilloToolKit::Runtime {

// One named event of the bus: who listens, and the callback its producer calls to raise it.
template <class... Args> struct EventData {
    std::vector<ObserverAction<Args...>> registredActions;
    ObserverAction<Args...> connectionCallBack;
};

} // namespace Quillo::QuilloToolKit::Runtime
