/*
 * Owns the single toolkit object and wires its parts together. Instance creates the object on
 * demand, but its manager pointers stay null until Initilize has run or a setter has filled them.
 * Initilize gets the services from ImplementationsFactory, starts the initialisers, then builds
 * the managers on top and finally opens the first subscription prompt. Shutdown destroys the
 * object and everything it alone owns.
 */
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"

#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdsLimiter.h"
#include "Quillo/QuilloToolKit/Runtime/Analytics/AnalytycsManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/ImplementationsFactory.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/EventsObserver.h"
#include "Quillo/QuilloToolKit/Runtime/RateUs/RateUsManager.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SDKSettings.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/ToolkitBuildSettings.h"
#include "Quillo/QuilloToolKit/Runtime/Subscription/SubscriptionsManager.h"

namespace Quillo::QuilloToolKit::Runtime {

namespace {
std::unique_ptr<QuilloToolKit>& Slot() {
    // What the toolkit reaches while it is torn down (the bus its managers leave, the build settings its
    // log outlet reads) is set up first, so that at process end it is torn down after the toolkit.
    EventsObserver::InstanceIfExists();
    ToolkitBuildSettings::Current();
    // InstanceIfExists above sets up the bus's holder without creating a bus, so merely asking for
    // the toolkit leaves the bus absent.
    static std::unique_ptr<QuilloToolKit> instance;
    return instance;
}
} // namespace

QuilloToolKit::QuilloToolKit() = default;
QuilloToolKit::~QuilloToolKit() = default;

QuilloToolKit& QuilloToolKit::Instance() {
    auto& slot = Slot();
    if (!slot)
        slot = std::make_unique<QuilloToolKit>();
    return *slot;
}

// When an instance exists, the one passed in is destroyed on return.
void QuilloToolKit::SetInstance(std::unique_ptr<QuilloToolKit> instance) {
    auto& slot = Slot();
    if (slot) {
        QuilloGamesLoger::DebugError("General SDK Instance already exists");
        return;
    }
    slot = std::move(instance);
}

void QuilloToolKit::Shutdown() {
    Slot().reset();
}

// Replacing a manager releases the old one, so a raw pointer taken earlier from adManager() must
// not be used afterwards. Initilize overwrites managers set before it; the same holds for the
// other setters.
void QuilloToolKit::SetAdManager(std::shared_ptr<AdManager> manager) {
    _adManager = std::move(manager);
}
void QuilloToolKit::SetAnalyticsManager(std::shared_ptr<AnalytycsManager> manager) {
    _analyticsManager = std::move(manager);
}
void QuilloToolKit::SetSubscriptionManager(std::shared_ptr<SubscriptionsManager> manager) {
    _subscriptionManager = std::move(manager);
}
void QuilloToolKit::SetRateUsManager(std::shared_ptr<RateUsManager> manager) {
    _rateUsManager = std::move(manager);
}

void QuilloToolKit::Initilize(Action onFirstSubscriptionClosed) {
    if (_wasInitialized) {
        QuilloGamesLoger::DebugError("QuilloToolKit was already initialized");
        return;
    }
    // Set before the work starts, so a nested call made during start-up is refused too.
    _wasInitialized = true;
    // Producers create their bus events before the managers below subscribe to them, so the order of
    // these steps matters.
    const ImplementationsFactory factory;
    _subscription = factory.CreateSubscription();
    _initializers = factory.CreateInitializers();
    for (const auto& initializer : _initializers)
        initializer->Initilize();
    _remoteConfig = factory.CreateRemoteConfig();
    _interstitial = factory.CreateInterstitial();
    // One object serves both kinds of advertisement. The result is null if the interstitial class
    // does not implement IRewardedAd.
    _rewarded = std::dynamic_pointer_cast<IRewardedAd>(_interstitial);
    _analytics = factory.CreateAnalytics();
    // Shares the analytics object in the same way, instead of having the factory build a second
    // one.
    _designEvents = std::dynamic_pointer_cast<IDesignEvent>(_analytics);
    _rateUs = factory.CreateRateUs();

    _adsLimiter = std::make_shared<AdsLimiter>(_remoteConfig);
    _adManager = std::make_shared<AdManager>(_interstitial, _rewarded, _adsLimiter);
    _analyticsManager = std::make_shared<AnalytycsManager>(_analytics, _designEvents);
    _rateUsManager = std::make_shared<RateUsManager>(_rateUs);
    _subscriptionManager = std::make_shared<SubscriptionsManager>(_subscription);

    // Runs once all managers are in place, so the callback can already use them. An empty callback
    // is replaced by one that does nothing, which gives the subscription code something callable.
    _subscriptionManager->FirstSubscription(onFirstSubscriptionClosed ? std::move(onFirstSubscriptionClosed)
                                                                      : Action([] {}));
    // Stays after the factory calls, which read the ads flag from SDKSettings.
    SDKSettings::SetInstance(nullptr);
}

} // namespace Quillo::QuilloToolKit::Runtime
