/*
 * Stores the start-up callback without calling it, and logs each show request; the request's own
 * callback runs only while _firstShown is true, and it starts false.
 */
#include "Quillo/QuilloToolKit/Runtime/Subscription/SodekSubscription.h"

#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"

namespace Quillo::QuilloToolKit::Runtime {

void SodekSubscription::FirstSubscription(Action onSubscriptionClosed) {
    _firstClosed = std::move(onSubscriptionClosed);
}

void SodekSubscription::ShowSubscription(Action windowClosed) {
    QuilloGamesLoger::DebugLog("Tried to show subscription");
    if (_firstShown && windowClosed)
        windowClosed();
}

} // namespace Quillo::QuilloToolKit::Runtime
