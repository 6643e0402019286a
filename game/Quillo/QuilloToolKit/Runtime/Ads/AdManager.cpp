/*
 * Decides which advertisement requests reach the interstitial and rewarded systems. When automatic
 * interstitials are enabled, win and fail events from the bus enter through the same
 * ShowInterstitialAd the game can call directly, so both share one request count.
 */
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"

#include "Quillo/QuilloToolKit/Runtime/Core/AdEventsNameCreator.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/EventsObserver.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SDKSettings.h"
#include "Quillo/QuilloToolKit/Runtime/Subscription/SubscriptionsManager.h"

namespace Quillo::QuilloToolKit::Runtime {

AdManager::AdManager(std::shared_ptr<IInterstial> interstitialSystem,
                     std::shared_ptr<IRewardedAd> rewardedSystem, std::shared_ptr<AdsLimiter> adsLimiter)
    : _interstitialSystem(std::move(interstitialSystem)), _rewardedSystem(std::move(rewardedSystem)),
      _adsLimiter(std::move(adsLimiter)) {
    // Read once and kept, so the destructor undoes exactly what was registered here even if the
    // setting changes later.
    _useAutoInter = SDKSettings::Instance().adsSettings().automaticInterOnComleteLevel;
    if (_useAutoInter) {
        auto& bus = EventsObserver::Instance();
        bus.RegisterAction(AdEventsNameCreator::GetName(GameLoopEnum::Win),
                           BusAction::Bind(this, &AdManager::OnLevelWon));
        bus.RegisterAction(AdEventsNameCreator::GetName(GameLoopEnum::Fail),
                           BusAction::Bind(this, &AdManager::OnLevelLost));
    }
}

// The registered actions are bound to this object, so they must leave the bus before it dies.
// Event names and methods have to match the constructor's pairs.
AdManager::~AdManager() {
    EventsObserver* bus = EventsObserver::InstanceIfExists();
    if (!_useAutoInter || !bus)
        return;
    bus->RemoveAction(AdEventsNameCreator::GetName(GameLoopEnum::Win),
                      BusAction::Bind(this, &AdManager::OnLevelWon));
    bus->RemoveAction(AdEventsNameCreator::GetName(GameLoopEnum::Fail),
                      BusAction::Bind(this, &AdManager::OnLevelLost));
}

void AdManager::OnLevelWon(const std::string&, const EventObject&) {
    ShowInterstitialAd("OnWinScreen");
}

void AdManager::OnLevelLost(const std::string&, const EventObject&) {
    ShowInterstitialAd("OnLoseScreen");
}

void AdManager::ShowInterstitialAd(const std::string& placementId) {
    // Counted before the checks, so refused requests count too; the first request asks the
    // subscription check about 1.
    ++_playedLvl;
    // The subscription prompt owns this slot; the limiter is not even asked.
    if (SubscriptionsManager::CanShowSubscription(_playedLvl))
        return;
    if (_adsLimiter && _adsLimiter->CanShowInter() && _interstitialSystem) {
        QuilloGamesLoger::DebugLog("Show Interstitial with placement id = " + placementId);
        _interstitialSystem->ShowInterstitial(placementId);
    }
}

void AdManager::ShowRewardedAd(const std::string& placementId, Action rwCompleted, Action rwClosed) {
    // A missing limiter lets rewarded requests pass, whereas interstitials need one. A refused
    // request runs neither callback.
    if (_adsLimiter && !_adsLimiter->CanShowRW())
        return;
    QuilloGamesLoger::DebugLog("Show Rewarded with placement id = " + placementId);
    if (_rewardedSystem)
        _rewardedSystem->ShowRewarded(placementId, std::move(rwCompleted), std::move(rwClosed));
}

} // namespace Quillo::QuilloToolKit::Runtime
