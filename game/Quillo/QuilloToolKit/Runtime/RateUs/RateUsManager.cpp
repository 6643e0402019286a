/*
 * Counts finished levels from the bus's Win and Fail events and requests a rating prompt at every
 * N-th one. The constructor registers one handler under both names; the destructor removes it,
 * because the binding holds a raw pointer to the manager.
 */
#include "Quillo/QuilloToolKit/Runtime/RateUs/RateUsManager.h"

#include "Quillo/QuilloToolKit/Runtime/Core/AdEventsNameCreator.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/EventsObserver.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SDKSettings.h"
#include "Quillo/QuilloToolKit/Runtime/Subscription/SubscriptionsManager.h"

namespace Quillo::QuilloToolKit::Runtime {

RateUsManager::RateUsManager(std::shared_ptr<IRateUs> rateUsImplementation)
    : _rateUsImplementation(std::move(rateUsImplementation)) {
    _shouldShowEveryN = SDKSettings::Instance().rateUsSettings().shouldShowRateUsEveryNLevels;
    auto& bus = EventsObserver::Instance();
    const auto listener = BusAction::Bind(this, &RateUsManager::ShowRateUs);
    bus.RegisterAction(AdEventsNameCreator::GetName(GameLoopEnum::Win), listener);
    bus.RegisterAction(AdEventsNameCreator::GetName(GameLoopEnum::Fail), listener);
}

RateUsManager::~RateUsManager() {
    if (EventsObserver* bus = EventsObserver::InstanceIfExists()) {
        // A fresh binding equals the registered one, since comparison uses the object and the
        // method.
        const auto listener = BusAction::Bind(this, &RateUsManager::ShowRateUs);
        bus->RemoveAction(AdEventsNameCreator::GetName(GameLoopEnum::Win), listener);
        bus->RemoveAction(AdEventsNameCreator::GetName(GameLoopEnum::Fail), listener);
    }
}

void RateUsManager::ShowRateUs(const std::string&, const EventObject&) {
    ++_playedLvls;
    // Zero turns the prompt off and avoids a remainder by zero. With 6, levels 6 and 12 are due;
    // if the subscription prompt takes 6, the rating waits until 12.
    const bool due = _shouldShowEveryN != 0 && _playedLvls % _shouldShowEveryN == 0;
    if (due && !SubscriptionsManager::CanShowSubscription(_playedLvls) && _rateUsImplementation)
        _rateUsImplementation->ShowRateUS();
}

} // namespace Quillo::QuilloToolKit::Runtime
