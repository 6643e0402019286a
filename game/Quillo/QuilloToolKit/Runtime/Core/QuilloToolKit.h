#pragma once
#include "Quillo/QuilloToolKit/Runtime/Core/Action.h"

#include <memory>
#include <vector>

namespace Quillo::QuilloToolKit::Runtime {

class AdManager;
class AdsLimiter;
class AnalytycsManager;
class IAnalytics;
class IDesignEvent;
class IInterstial;
class IRateUs;
class IRewardedAd;
class ISDKInit;
class ISubscription;
class RateUsManager;
class RemoteConfigsHandler;
class SubscriptionsManager;

// The one object the game talks to for advertisements, analytics and the prompts. Initilize starts the
// outside services and creates the managers; the game then calls Instance().adManager() and
// Instance().analyticsManager().
class QuilloToolKit {
public:
    QuilloToolKit();
    ~QuilloToolKit();
    QuilloToolKit(const QuilloToolKit&) = delete;
    QuilloToolKit& operator=(const QuilloToolKit&) = delete;

    // Created on first use.
    static QuilloToolKit& Instance();
    // Takes effect only while no instance exists; otherwise logs "General SDK Instance already exists".
    static void SetInstance(std::unique_ptr<QuilloToolKit> instance);
    // Ends the toolkit: the managers leave the bus, the services' listeners go. For process end and tests;
    // the next Instance() starts a fresh, uninitialised toolkit.
    static void Shutdown();

    // Runs at most once per process (a second call only logs). The callback runs when the start-up
    // subscription prompt closes.
    void Initilize(Action onFirstSubscriptionClosed = nullptr);

    AdManager* adManager() const { return _adManager.get(); }
    AnalytycsManager* analyticsManager() const { return _analyticsManager.get(); }
    SubscriptionsManager* subscriptionManager() const { return _subscriptionManager.get(); }
    RateUsManager* rateUsManager() const { return _rateUsManager.get(); }
    void SetAdManager(std::shared_ptr<AdManager> manager);
    void SetAnalyticsManager(std::shared_ptr<AnalytycsManager> manager);
    void SetSubscriptionManager(std::shared_ptr<SubscriptionsManager> manager);
    void SetRateUsManager(std::shared_ptr<RateUsManager> manager);
    AdsLimiter* adsLimiter() const { return _adsLimiter.get(); }

    bool wasInitialized() const { return _wasInitialized; }

private:
    bool _wasInitialized = false;
    // Declared before the managers so that the managers, which listen on the bus and hold these, go first.
    std::vector<std::shared_ptr<ISDKInit>> _initializers;
    std::shared_ptr<ISubscription> _subscription;
    std::shared_ptr<RemoteConfigsHandler> _remoteConfig;
    std::shared_ptr<IInterstial> _interstitial;
    std::shared_ptr<IRewardedAd> _rewarded;
    std::shared_ptr<IAnalytics> _analytics;
    std::shared_ptr<IDesignEvent> _designEvents;
    std::shared_ptr<IRateUs> _rateUs;
    std::shared_ptr<AdsLimiter> _adsLimiter;

    std::shared_ptr<AdManager> _adManager;
    std::shared_ptr<AnalytycsManager> _analyticsManager;
    std::shared_ptr<RateUsManager> _rateUsManager;
    std::shared_ptr<SubscriptionsManager> _subscriptionManager;
};

} // namespace Quillo::QuilloToolKit::Runtime
