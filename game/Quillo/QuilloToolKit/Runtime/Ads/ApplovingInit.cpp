/*
 * Brings the advertising service up in a fixed order: configure it, bridge its callbacks to named
 * bus events, pass on the privacy flags and the SDK key, then initialise it and request
 * advertisements. The rest of the work happens in the service's initialised callback, which
 * requests the full-screen advertisements again and puts up the banner. Other code can then follow
 * advertisements through the bus without touching the service. Listeners are tied to this object's
 * life token, and the service's own token is checked before later calls through the stored
 * pointer.
 */
#include "Quillo/QuilloToolKit/Runtime/Ads/ApplovingInit.h"

#include "Quillo/QuilloToolKit/Runtime/Ads/LocalAdServiceSettings.h"
#include "Quillo/QuilloToolKit/Runtime/Core/AdEventsNameCreator.h"
#include "Quillo/QuilloToolKit/Runtime/Core/PlatformServices.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SDKSettings.h"
#include "engine/ads/AdService.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace Quillo::QuilloToolKit::Runtime {

namespace {

using FullscreenEvent = engine::Event<const std::string&, const engine::AdInfo&>;
using FailureEvent = engine::Event<const std::string&, const engine::AdError&, const engine::AdInfo&>;

// Forwards a service event with the same arguments to a bus action. The action is captured by
// value, so the listener doesn't depend on the caller's temporary.
void Connect(FullscreenEvent& serviceEvent, const std::weak_ptr<const void>& owner, BusAction callback) {
    serviceEvent.AddListener(
        owner, [callback](const std::string& adUnit, const engine::AdInfo& info) { callback(adUnit, info); });
}

// Overload for display failures, which carry an error as well; the type of the service event
// selects it.
void Connect(FailureEvent& serviceEvent, const std::weak_ptr<const void>& owner, BusAction3 callback) {
    serviceEvent.AddListener(owner,
                             [callback](const std::string& adUnit, const engine::AdError& error,
                                        const engine::AdInfo& info) { callback(adUnit, error, info); });
}

} // namespace

void ApplovingInit::Initilize() {
    _service = PlatformServices::Ads();
    // Returning here leaves the bus events uncreated, and the banner methods then do nothing
    // because _service stays null.
    if (!_service) {
        QuilloGamesLoger::DebugError("[SDK] Can't start advertising: no engine runs");
        return;
    }
    _serviceLife = _service->LifeToken();
    _service->Configure(LocalAdServiceSettings::Load());
    // The bridges must exist before ConsentStep starts the service and requests loads, or
    // callbacks raised early would not reach the bus.
    CreateEvents(*_service);
    // The consent window is not shown in this build; the consent step follows at once.
    ConsentStep(*_service);
}

void ApplovingInit::CreateEvents(engine::AdService& service) {
    using N = AdEventsNameCreator;
    // Each listener holds this weak token, which ties it to the lifetime of this object.
    const auto owner = _life.Weak();
    Connect(service.interstitial.onAdDisplayed, owner,
            _busEvents.Add(N::GetName(AdTypes::Interstitial, AdActionsEnum::Shown)));
    Connect(service.interstitial.onAdHidden, owner,
            _busEvents.Add(N::GetName(AdTypes::Interstitial, AdActionsEnum::Hiden)));
    Connect(service.interstitial.onAdDisplayFailed, owner,
            _busEvents.Add2(N::GetName(AdTypes::Interstitial, AdActionsEnum::Failed)));
    Connect(service.interstitial.onAdClicked, owner,
            _busEvents.Add(N::GetName(AdTypes::Interstitial, AdActionsEnum::Clicked)));
    Connect(service.rewarded.onAdDisplayed, owner,
            _busEvents.Add(N::GetName(AdTypes::Rewarded, AdActionsEnum::Shown)));
    Connect(service.rewarded.onAdHidden, owner,
            _busEvents.Add(N::GetName(AdTypes::Rewarded, AdActionsEnum::Hiden)));
    Connect(service.rewarded.onAdDisplayFailed, owner,
            _busEvents.Add2(N::GetName(AdTypes::Rewarded, AdActionsEnum::Failed)));
    // The reward event carries an AdReward, which neither Connect overload accepts. Its bus action
    // is therefore kept as a member and called from OnRewardReceived.
    OnRecievedRewardObserverCallBack =
        _busEvents.Add2(N::GetName(AdTypes::Rewarded, AdActionsEnum::RewardRecieved));
    service.rewarded.onAdReceivedReward.AddListener(
        owner, [this](const std::string& adUnit, const engine::AdReward& reward, const engine::AdInfo& info) {
            OnRewardReceived(adUnit, reward, info);
        });
    Connect(service.rewarded.onAdClicked, owner,
            _busEvents.Add(N::GetName(AdTypes::Rewarded, AdActionsEnum::Clicked)));
}

void ApplovingInit::ConsentStep(engine::AdService& service) {
    engine::Settings::SetInt(_consentKey, 1);
    service.SetHasUserConsent(true);
    const AdsSettings& settings = SDKSettings::Instance().adsSettings();
    // The privacy flags are set before InitializeSdk so that the service has them when it starts.
    service.SetIsAgeRestrictedUser(settings.AgeRestrictedUser);
    service.SetDoNotSell(settings.DoNotSell);
    // Added before InitializeSdk so that the signal can't be missed, however soon it comes.
    service.onSdkInitialized.AddListener(_life.Weak(), [this] { OnSdkInitialized(); });
    service.SetSdkKey(SDKSettings::Instance().GetKey("MAX_SdkKey"));
    service.InitializeSdk();
    // The ad unit keys are kept as members because OnSdkInitialized and the banner methods use
    // them after this step has returned.
    _rewardedKey = SDKSettings::Instance().GetKey("MAX_RewardedKey");
    _interstitialKey = SDKSettings::Instance().GetKey("MAX_InterKey");
    _bannerKey = SDKSettings::Instance().GetKey("MAX_BannerKey");
    service.LoadRewardedAd(_rewardedKey);
    service.LoadInterstitial(_interstitialKey);
    service.LoadBanner(_bannerKey);
}

void ApplovingInit::OnSdkInitialized() {
    // This runs from a callback, so the stored pointer is checked again: non-null shows that
    // Initilize found a service, and the token shows that it still exists.
    if (!_service || _serviceLife.expired())
        return;
    engine::Log::Info("MAX SDK Initialized");
    QuilloGamesLoger::DebugLog("Initialize Inter with ad unit = " + _interstitialKey);
    // The interstitial and rewarded units were already requested in ConsentStep; they are
    // requested again now that the service reports itself ready.
    _service->LoadInterstitial(_interstitialKey);
    QuilloGamesLoger::DebugLog("Initialize Rewarded Ad with ad unit = " + _rewardedKey);
    _service->LoadRewardedAd(_rewardedKey);
    QuilloGamesLoger::DebugLog("Initialize Banner with ad unit = " + _bannerKey);
    // The banner is created before it is coloured and shown, since both later calls refer to it by
    // the same key.
    _service->CreateBanner(_bannerKey, engine::BannerPosition::BottomCenter);
    _service->SetBannerBackgroundColor(_bannerKey, engine::Colors::Black);
    _service->ShowBanner(_bannerKey);
}

void ApplovingInit::OnRewardReceived(const std::string& adUnit, const engine::AdReward& reward,
                                     const engine::AdInfo& info) {
    // The bus action takes the ad unit first, then the reward, then the info, so the reward sits
    // where a failure event has its error.
    OnRecievedRewardObserverCallBack(adUnit, reward, info);
}

void ApplovingInit::ShowBanner() {
    // Does nothing before Initilize has found a service or after that service is gone.
    if (_service && !_serviceLife.expired())
        _service->ShowBanner(_bannerKey);
}

void ApplovingInit::HideBanner() {
    // Has the same guard as ShowBanner; a hide request made too early isn't remembered.
    if (_service && !_serviceLife.expired())
        _service->HideBanner(_bannerKey);
}

} // namespace Quillo::QuilloToolKit::Runtime
