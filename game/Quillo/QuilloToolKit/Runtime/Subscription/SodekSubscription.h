#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/ISubscription.h"

namespace Quillo::QuilloToolKit::Runtime {

// The partner build's subscription: it keeps the start-up callback and closes a prompt only after a
// first prompt was shown, which this build never does.
class SodekSubscription : public ISubscription {
public:
    void ShowSubscription(Action windowClosed) override;
    void FirstSubscription(Action onSubscriptionClosed) override;

private:
    Action _firstClosed;
    bool _firstShown = false;
};

} // namespace Quillo::QuilloToolKit::Runtime
