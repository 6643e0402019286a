/*
 * Counts finished levels from the Win and Fail events of the shared bus and forwards a prompt to
 * the subscription implementation when the count is due. The constructor registers one handler for
 * both events and the destructor takes it off again. With no implementation the counting goes on
 * and nothing is shown.
 */
#include "Quillo/QuilloToolKit/Runtime/Subscription/SubscriptionsManager.h"

#include "Quillo/QuilloToolKit/Runtime/Core/AdEventsNameCreator.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/EventsObserver.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SDKSettings.h"

namespace Quillo::QuilloToolKit::Runtime {

int SubscriptionsManager::_SubscriptionEvery = 5;

SubscriptionsManager::SubscriptionsManager(std::shared_ptr<ISubscription> subscriptionImpl)
    : _subscriptionImpl(std::move(subscriptionImpl)) {
    auto& bus = EventsObserver::Instance();
    const auto listener = BusAction::Bind(this, &SubscriptionsManager::AutoSubscription);
    bus.RegisterAction(AdEventsNameCreator::GetName(GameLoopEnum::Win), listener);
    bus.RegisterAction(AdEventsNameCreator::GetName(GameLoopEnum::Fail), listener);
    _SubscriptionEvery = SDKSettings::Instance().subscriptionSettings().showSubscriptionEvery;
}

SubscriptionsManager::~SubscriptionsManager() {
    // The bus may already be gone at shutdown, so it is looked up without creating it. The binding
    // has to name the same object and method as in the constructor to match.
    if (EventsObserver* bus = EventsObserver::InstanceIfExists()) {
        const auto listener = BusAction::Bind(this, &SubscriptionsManager::AutoSubscription);
        bus->RemoveAction(AdEventsNameCreator::GetName(GameLoopEnum::Win), listener);
        bus->RemoveAction(AdEventsNameCreator::GetName(GameLoopEnum::Fail), listener);
    }
}

bool SubscriptionsManager::CanShowSubscription(int level) {
    // The zero test comes first because it guards the modulo. With an interval of 5, counts 5 and
    // 10 are due, and so is 0.
    return _SubscriptionEvery != 0 && level % _SubscriptionEvery == 0;
}

void SubscriptionsManager::FirstSubscription(Action onSubscriptionClosed) {
    if (_subscriptionImpl)
        _subscriptionImpl->FirstSubscription(std::move(onSubscriptionClosed));
}

void SubscriptionsManager::ShowSubscription() {
    if (_subscriptionImpl)
        _subscriptionImpl->ShowSubscription([] {});
}

void SubscriptionsManager::AutoSubscription(const std::string&, const EventObject&) {
    // Counted before the test, so an interval of 5 first prompts on the fifth finish, won or lost.
    ++_curLevel;
    if (CanShowSubscription(_curLevel))
        ShowSubscription();
}

} // namespace Quillo::QuilloToolKit::Runtime
