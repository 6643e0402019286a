/*
 * Opens the subscription prompt, on request or at start-up; each call takes a callback for when it
 * closes.
 */
#pragma once
#include "Quillo/QuilloToolKit/Runtime/Core/Action.h"

namespace Quillo::QuilloToolKit::Runtime {

class ISubscription {
public:
    virtual ~ISubscription() = default;
    virtual void ShowSubscription(Action windowClosed) = 0;
    virtual void FirstSubscription(Action onSubscriptionClosed) = 0;
};

} // namespace Quillo::QuilloToolKit::Runtime
