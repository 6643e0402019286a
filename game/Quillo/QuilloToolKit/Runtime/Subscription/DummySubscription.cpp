/*
 * Plays a whole prompt inside one call: show event, log line, caller's callback, closed event.
 */
#include "Quillo/QuilloToolKit/Runtime/Subscription/DummySubscription.h"

#include "Quillo/QuilloToolKit/Runtime/Core/AdEventsNameCreator.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"

namespace Quillo::QuilloToolKit::Runtime {

// Both initialisers call Add on _busEvents, so it must stay declared ahead of the two actions.
DummySubscription::DummySubscription()
    : _onShow(_busEvents.Add(AdEventsNameCreator::GetName(GameLoopEnum::SubscriptionShow))),
      _onClosed(_busEvents.Add(AdEventsNameCreator::GetName(GameLoopEnum::SubscriptionClosed))) {}

void DummySubscription::FirstSubscription(Action onSubscriptionClosed) {
    ShowSubscription(std::move(onSubscriptionClosed));
}

void DummySubscription::ShowSubscription(Action windowClosed) {
    _onShow("SubscriptionShow", "1");
    QuilloGamesLoger::DebugLog("[DummySubscription]Subscription shown");
    // An empty callback is skipped, yet the closed event below still goes out.
    if (windowClosed)
        windowClosed();
    _onClosed("SubscriptionClosed", "1");
}

} // namespace Quillo::QuilloToolKit::Runtime
