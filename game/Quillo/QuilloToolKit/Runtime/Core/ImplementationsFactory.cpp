/*
 * Picks the concrete classes behind the toolkit's interfaces and builds them with
 * std::make_shared. The ads flag in SDKSettings decides two things that must agree: whether the
 * AppLovin initialiser is in the list and whether NewAds gives real or dummy ads. Analytics and
 * remote config use GameAnalytics, while the rating and subscription prompts get dummies. Objects
 * are not kept here, so a caller holds the only reference to what it receives.
 */
#include "Quillo/QuilloToolKit/Runtime/Core/ImplementationsFactory.h"

#include "Quillo/QuilloToolKit/Runtime/Ads/ApplovingAds.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/ApplovingInit.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/DummyAdsImplementation.h"
#include "Quillo/QuilloToolKit/Runtime/Analytics/AppsFlyerInit.h"
#include "Quillo/QuilloToolKit/Runtime/Analytics/GameAnalyticsEvents.h"
#include "Quillo/QuilloToolKit/Runtime/Analytics/GameAnalyticsInit.h"
#include "Quillo/QuilloToolKit/Runtime/Analytics/GameAnalyticsRemoteConfig.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "Quillo/QuilloToolKit/Runtime/RateUs/DummyRateUs.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SDKSettings.h"
#include "Quillo/QuilloToolKit/Runtime/Subscription/DummySubscription.h"

namespace Quillo::QuilloToolKit::Runtime {

std::vector<std::shared_ptr<ISDKInit>> ImplementationsFactory::CreateInitializers() const {
    std::vector<std::shared_ptr<ISDKInit>> initializers;
    // With ads off the list holds two initialisers instead of three, and the ads service is not
    // started through it.
    if (SDKSettings::Instance().adsSettings().isEnabled)
        initializers.push_back(std::make_shared<ApplovingInit>());
    initializers.push_back(std::make_shared<AppsFlyerInit>());
    initializers.push_back(std::make_shared<GameAnalyticsInit>());
    return initializers;
}

template <class I> std::shared_ptr<I> ImplementationsFactory::NewAds() const {
    if (SDKSettings::Instance().adsSettings().isEnabled)
        return std::make_shared<ApplovingAds>();
    return std::make_shared<DummyAdsImplementation>();
}
// The header's templates call NewAds but its body is only in this file, so these two
// instantiations are what other source files link against. Another ad interface needs its own line
// here.
template std::shared_ptr<IInterstial> ImplementationsFactory::NewAds<IInterstial>() const;
template std::shared_ptr<IRewardedAd> ImplementationsFactory::NewAds<IRewardedAd>() const;

std::shared_ptr<IAnalytics> ImplementationsFactory::NewAnalytics() const {
    return std::make_shared<GameAnalyticsEvents>();
}

std::shared_ptr<IRateUs> ImplementationsFactory::NewRateUs() const {
    return std::make_shared<DummyRateUs>();
}

std::shared_ptr<ISubscription> ImplementationsFactory::NewSubscription() const {
    return std::make_shared<DummySubscription>();
}

std::shared_ptr<RemoteConfigsHandler> ImplementationsFactory::CreateRemoteConfig() const {
    return std::make_shared<GameAnalyticsRemoteConfig>();
}

void ImplementationsFactory::LogReused() {
    QuilloGamesLoger::DebugLog("Done");
}

} // namespace Quillo::QuilloToolKit::Runtime
