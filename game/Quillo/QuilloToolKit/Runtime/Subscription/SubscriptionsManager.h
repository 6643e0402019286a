#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/ISubscription.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/EventObject.h"

#include <memory>
#include <string>

namespace Quillo::QuilloToolKit::Runtime {

// The subscription prompt: once at start-up and after every few finished levels. The ads manager and the
// rate-us prompt give way whenever the prompt is due.
class SubscriptionsManager {
public:
    explicit SubscriptionsManager(std::shared_ptr<ISubscription> subscriptionImpl);
    ~SubscriptionsManager();
    SubscriptionsManager(const SubscriptionsManager&) = delete;
    SubscriptionsManager& operator=(const SubscriptionsManager&) = delete;

    // Whether the prompt is due at this count: a whole multiple of the interval (an interval of 0 never is).
    static bool CanShowSubscription(int level);

    void FirstSubscription(Action onSubscriptionClosed);
    void ShowSubscription();
    void AutoSubscription(const std::string& eventName, const EventObject& level);

    ISubscription* subscriptionImpl() const { return _subscriptionImpl.get(); }
    int finishedLevels() const { return _curLevel; }

    // The prompt interval; every manager's construction sets it from the settings.
    static int _SubscriptionEvery;

private:
    int _curLevel = 0;
    std::shared_ptr<ISubscription> _subscriptionImpl;
};

} // namespace Quillo::QuilloToolKit::Runtime
