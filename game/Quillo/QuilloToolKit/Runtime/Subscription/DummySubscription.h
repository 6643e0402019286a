#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/ISubscription.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/BusEventsOwner.h"

namespace Quillo::QuilloToolKit::Runtime {

// Stands in for the subscription window: nothing is displayed, but the bus hears the prompt open and
// close and the closing action runs in between.
class DummySubscription : public ISubscription {
public:
    DummySubscription();

    void ShowSubscription(Action windowClosed) override;
    void FirstSubscription(Action onSubscriptionClosed) override;

private:
    BusEventsOwner _busEvents;
    BusAction _onShow;
    BusAction _onClosed;
};

} // namespace Quillo::QuilloToolKit::Runtime
