/*
 * Runs a request, show and reload cycle for interstitial and rewarded advertisements. Permanent
 * bus handlers request a replacement after a hide or a failed display, while service listeners
 * retry failed loads after a pause and reset the failure count on success. A rewarded show adds
 * two temporary handlers, one for the reward and one for the close, which carry the caller's
 * callbacks and are removed when the show ends. The service is held as a raw pointer, so calls on
 * it after construction first check its life token.
 */
#include "Quillo/QuilloToolKit/Runtime/Ads/ApplovingAds.h"

#include "Quillo/QuilloToolKit/Runtime/Core/AdEventsNameCreator.h"
#include "Quillo/QuilloToolKit/Runtime/Core/PlatformServices.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/EventsObserver.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SDKSettings.h"
#include "engine/ads/AdService.h"
#include "engine/async/Task.h"

#include <algorithm>

namespace Quillo::QuilloToolKit::Runtime {

namespace {

// The name is built on the first call and then reused, so registration and removal work with the
// same string.
const std::string& InterHidenName() {
    static const std::string name = AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Hiden);
    return name;
}
const std::string& InterFailedName() {
    static const std::string name =
        AdEventsNameCreator::GetName(AdTypes::Interstitial, AdActionsEnum::Failed);
    return name;
}
const std::string& RewardedHidenName() {
    static const std::string name = AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Hiden);
    return name;
}
const std::string& RewardedFailedName() {
    static const std::string name = AdEventsNameCreator::GetName(AdTypes::Rewarded, AdActionsEnum::Failed);
    return name;
}

// Waits on the engine clock and then runs `retry`, unless its owner went away meanwhile.
engine::Task RetryAfter(int milliseconds, std::weak_ptr<const void> owner, std::function<void()> retry) {
    // The parameters are taken by value, so the coroutine keeps its own copies while suspended.
    // The owner is tested after the wait because `retry` captures a raw `this` that may be
    // destroyed by then.
    co_await engine::Delay{milliseconds};
    if (!owner.expired())
        retry();
}

} // namespace

ApplovingAds::ApplovingAds() : _service(PlatformServices::Ads()) {
    _interstitialKey = SDKSettings::Instance().GetKey("MAX_InterKey");
    _rewardedKey = SDKSettings::Instance().GetKey("MAX_RewardedKey");
    auto& bus = EventsObserver::Instance();
    // These four registrations happen even without a service, which lets the destructor remove
    // them without checking how far construction got.
    bus.RegisterAction(InterFailedName(), BusAction3::Bind(this, &ApplovingAds::OnInterFailed));
    bus.RegisterAction(InterHidenName(), BusAction::Bind(this, &ApplovingAds::OnInterHiden));
    bus.RegisterAction(RewardedFailedName(), BusAction3::Bind(this, &ApplovingAds::OnRewardedFailed));
    bus.RegisterAction(RewardedHidenName(), BusAction::Bind(this, &ApplovingAds::OnRewardedHiden));
    if (!_service) {
        QuilloGamesLoger::DebugError("[SDK] No engine runs: advertisements are unavailable");
        return;
    }
    // The token expires with the service, which is how ServiceAlive notices that the raw pointer
    // no longer points to a live object.
    _serviceLife = _service->LifeToken();
    _service->interstitial.onAdLoadFailed.AddListener(
        _life.Weak(),
        [this](const std::string&, const engine::AdError&) { OnLoadFailed(engine::AdFormat::Interstitial); });
    _service->rewarded.onAdLoadFailed.AddListener(
        _life.Weak(),
        [this](const std::string&, const engine::AdError&) { OnLoadFailed(engine::AdFormat::Rewarded); });
    // A successful load ends the run of failures, so the next failure waits 2 seconds again. The
    // two formats are counted separately.
    _service->interstitial.onAdLoaded.AddListener(
        _life.Weak(), [this](const std::string&, const engine::AdInfo&) { _interFailedLoads = 0; });
    _service->rewarded.onAdLoaded.AddListener(
        _life.Weak(), [this](const std::string&, const engine::AdInfo&) { _rewardedFailedLoads = 0; });
}

ApplovingAds::~ApplovingAds() {
    // _rewardSubscription refers to a live listener just while _rewardedShowHooked is set, so the
    // flag guards the removal here and that of the close handler below.
    if (ServiceAlive() && _rewardedShowHooked)
        _service->rewarded.onAdReceivedReward.RemoveListener(_rewardSubscription);
    if (EventsObserver* bus = EventsObserver::InstanceIfExists()) {
        bus->RemoveAction(InterFailedName(), BusAction3::Bind(this, &ApplovingAds::OnInterFailed));
        bus->RemoveAction(InterHidenName(), BusAction::Bind(this, &ApplovingAds::OnInterHiden));
        bus->RemoveAction(RewardedFailedName(), BusAction3::Bind(this, &ApplovingAds::OnRewardedFailed));
        bus->RemoveAction(RewardedHidenName(), BusAction::Bind(this, &ApplovingAds::OnRewardedHiden));
        if (_rewardedShowHooked)
            bus->RemoveAction(RewardedHidenName(), BusAction::Bind(this, &ApplovingAds::OnRewardedClosed));
    }
}

int ApplovingAds::RetryDelayMilliseconds(int failedLoads) {
    // One failure gives 2000 ms, three give 8000, and six or more give 64000. The clamp also keeps
    // the shift in range for zero, negative or very large counts; zero waits 2000 ms as well.
    return 1000 * (1 << std::clamp(failedLoads, 1, 6));
}

void ApplovingAds::LoadInterstitial() {
    if (ServiceAlive())
        _service->LoadInterstitial(_interstitialKey);
}

void ApplovingAds::LoadRewarded() {
    if (ServiceAlive())
        _service->LoadRewardedAd(_rewardedKey);
}

void ApplovingAds::OnLoadFailed(engine::AdFormat format) {
    // Without a new request an ad unit that once found nothing would stay empty for the rest of the run.
    const bool inter = format == engine::AdFormat::Interstitial;
    // The count goes up before the delay is worked out, so the first failure passes 1. It also
    // goes up when no engine runs and no retry is scheduled.
    const int failed = inter ? ++_interFailedLoads : ++_rewardedFailedLoads;
    if (!engine::Engine::CurrentOrNull())
        return;
    RetryAfter(RetryDelayMilliseconds(failed), _life.Weak(), [this, inter] {
        if (inter)
            LoadInterstitial();
        else
            LoadRewarded();
    });
}

bool ApplovingAds::IsInterstitialReady() const {
    // ServiceAlive comes first so that the short circuit keeps a dead or null service from being
    // dereferenced.
    return ServiceAlive() && _service->IsInitialized() && _service->IsInterstitialReady(_interstitialKey);
}

bool ApplovingAds::IsRewardedReady() const {
    return ServiceAlive() && _service->IsInitialized() && _service->IsRewardedAdReady(_rewardedKey);
}

bool ApplovingAds::IsAdAvaliable(AdTypes type) {
    switch (type) {
    case AdTypes::Rewarded:
        return IsRewardedReady();
    case AdTypes::Interstitial:
        return IsInterstitialReady();
    // Banners aren't handled by this class, so it reports them as unavailable.
    case AdTypes::Banner:
        return false;
    }
    return false;
}

void ApplovingAds::ShowInterstitial(const std::string& placementID) {
    // IsInterstitialReady has already proved the service alive when IsShowingAd is reached, so the
    // order of the two tests matters.
    const bool ready = IsInterstitialReady() && !_service->IsShowingAd();
    QuilloGamesLoger::DebugLog(std::string("ShownInter ") + (ready ? "True" : "False"));
    if (ready)
        _service->ShowInterstitial(_interstitialKey, placementID);
}

// When nothing can be shown the call returns without running or keeping either callback, so
// callers that need an answer should ask IsAdAvaliable first.
void ApplovingAds::ShowRewarded(const std::string& placementId, Action rwCompleted, Action rwClosed) {
    // While another advertisement is on screen nothing can be shown; a display failure then would also
    // cancel the show under way.
    if (!IsRewardedReady() || _service->IsShowingAd())
        return;
    _service->ShowRewardedAd(_rewardedKey, placementId);
    // A show that never closed (its display failed) must not leave a second set of handlers behind.
    UnhookRewardedShow();
    // Unhooking leaves the stored callbacks in place; these assignments are what replace any left
    // from an earlier show.
    _rwRewarded = std::move(rwCompleted);
    _rwClosed = std::move(rwClosed);
    _rewardSubscription = _service->rewarded.onAdReceivedReward.AddListener(
        _life.Weak(),
        [this](const std::string&, const engine::AdReward&, const engine::AdInfo&) { OnReward(); });
    EventsObserver::Instance().RegisterAction(RewardedHidenName(),
                                              BusAction::Bind(this, &ApplovingAds::OnRewardedClosed));
    // Set once both temporary handlers exist; UnhookRewardedShow and the destructor rely on it to
    // know that there is something to remove.
    _rewardedShowHooked = true;
}

void ApplovingAds::OnReward() {
    // The callback is moved out and its slot cleared before it runs, so a repeated reward event
    // for the same show can't pay twice. The explicit nullptr is needed because a moved-from
    // object isn't guaranteed to be empty.
    Action rewarded = std::move(_rwRewarded);
    _rwRewarded = nullptr;
    if (rewarded)
        rewarded();
}

void ApplovingAds::OnRewardedClosed(const std::string&, const EventObject&) {
    Action closed = std::move(_rwClosed);
    _rwClosed = nullptr;
    if (closed)
        closed();
    // Once the show is closed the reward listener goes and an unused reward callback is dropped,
    // so a reward has to arrive before the hide event to count.
    UnhookRewardedShow();
    _rwRewarded = nullptr;
}

void ApplovingAds::UnhookRewardedShow() {
    if (!_rewardedShowHooked)
        return;
    // Clearing the flag first makes a second call return at once. The bus handler is removed
    // whether or not the service still lives; the service listener can be removed just while it
    // does.
    _rewardedShowHooked = false;
    EventsObserver::Instance().RemoveAction(RewardedHidenName(),
                                            BusAction::Bind(this, &ApplovingAds::OnRewardedClosed));
    if (ServiceAlive())
        _service->rewarded.onAdReceivedReward.RemoveListener(_rewardSubscription);
}

// A failed display requests a new interstitial at once; the growing pause applies to failed loads.
void ApplovingAds::OnInterFailed(const std::string&, const EventObject&, const EventObject&) {
    LoadInterstitial();
}

void ApplovingAds::OnInterHiden(const std::string&, const EventObject&) {
    LoadInterstitial();
}

void ApplovingAds::OnRewardedFailed(const std::string&, const EventObject&, const EventObject&) {
    // The show ends without a close or a reward, so its handlers and both callbacks are dropped
    // unrun before the next request.
    UnhookRewardedShow();
    _rwRewarded = nullptr;
    _rwClosed = nullptr;
    LoadRewarded();
}

// Listens to the same event as OnRewardedClosed but stays registered between shows: this one
// reloads, the other serves a single show's callbacks.
void ApplovingAds::OnRewardedHiden(const std::string&, const EventObject&) {
    LoadRewarded();
}

} // namespace Quillo::QuilloToolKit::Runtime
