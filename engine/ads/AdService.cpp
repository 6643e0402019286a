/*
 * Simulates advertising on the engine's unscaled clock: public calls change state or set a
 * deadline, and AfterUpdate compares those deadlines with the current time once per frame. A unit
 * goes from Empty through Loading to Ready; showing a full-screen one empties it again, while a
 * loaded banner stays Ready. At most one full-screen advertisement exists at a time, held in
 * _showing. Results are queued as callbacks and delivered at the end of AfterUpdate, so without
 * that step nothing loads, counts down or reports.
 */
#include "engine/ads/AdService.h"

#include "engine/ads/AdWindow.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// Reads the seed from _config, so _config has to stay declared before _random in the class.
AdService::AdService() : _random(_config.seed) {}

AdService& AdService::Of(Engine& engine) {
    AdService& service = engine.GetOrAddSystem<AdService>();
    // The flag, not the pointer, decides whether to build the default window. A caller that
    // deliberately set a null presenter therefore keeps it on later calls.
    if (!service._presenterChosen) {
        service._presenterChosen = true;
        service._presenter = std::make_unique<AdWindow>(engine);
    }
    return service;
}

AdService::~AdService() = default;

// Reads the current engine, not a stored one, and falls back to 0 when there is none.
double AdService::Now() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->time().unscaledTime : 0.0;
}

// Reseeding restarts the random sequence, so equal seeds give equal fill results for the same
// loads. Work under way keeps its old timing: readyAt is already computed and the showing
// advertisement carries its own duration.
void AdService::Configure(const AdServiceConfig& config) {
    _config = config;
    _config.fillRate = std::clamp(_config.fillRate, 0.f, 1.f);
    _random.Seed(_config.seed);
}

void AdService::SetPresenter(std::unique_ptr<AdPresenter> presenter) {
    // Only the old window is closed. _showing stays set, so the countdown and its callbacks carry
    // on under the new presenter.
    if (_presenter && _showing)
        _presenter->CloseFullscreen();
    _presenter = std::move(presenter);
    _presenterChosen = true;
}

void AdService::Post(std::function<void()> callback) {
    _posted.push_back(std::move(callback));
}

// Anything but Rewarded maps to the interstitial set, so code that may hold a Banner has to branch
// to the banner callbacks first.
FullscreenAdCallbacks& AdService::CallbacksOf(AdFormat format) {
    return format == AdFormat::Rewarded ? static_cast<FullscreenAdCallbacks&>(rewarded) : interstitial;
}

AdInfo AdService::MakeInfo(AdFormat format, const std::string& adUnit) const {
    AdInfo info;
    info.adUnitIdentifier = adUnit;
    info.adFormat = ToString(format);
    info.networkName = _config.networkName;
    switch (format) {
    case AdFormat::Interstitial:
        info.revenue = _config.interstitialRevenue;
        break;
    case AdFormat::Rewarded:
        info.revenue = _config.rewardedRevenue;
        break;
    case AdFormat::Banner:
        info.revenue = _config.bannerRevenue;
        break;
    }
    return info;
}

void AdService::InitializeSdk() {
    if (_initialized || _initializing)
        return;
    // Neither flag is set on this path, so a later call can still succeed once a key has been
    // given.
    if (_sdkKey.empty()) {
        Log::Error("Ads: InitializeSdk called without an SDK key; advertisements stay unavailable");
        return;
    }
    _initializing = true;
    _initializedAt = Now() + _config.initializeSeconds;
}

void AdService::Load(AdFormat format, const std::string& adUnit) {
    // Reported through the queue like other failures, but no unit entry is created for the empty
    // id.
    if (adUnit.empty()) {
        Post([this, format] {
            const AdError error{AdError::EmptyAdUnit, "Ad unit id is empty"};
            if (format == AdFormat::Banner)
                banner.onAdLoadFailed.Invoke("", error);
            else
                CallbacksOf(format).onAdLoadFailed.Invoke("", error);
        });
        return;
    }
    UnitState& unit = _units[{format, adUnit}];
    if (unit.status != UnitStatus::Empty)
        return;
    unit.status = UnitStatus::Loading;
    // -1 marks a load that waits for initialisation. With the defaults, InitializeSdk at 10.0 and
    // a load at 10.1 leave -1 here; the first frame at or after 10.25 turns it into that frame's
    // time plus 0.5.
    unit.readyAt = _initialized ? Now() + _config.loadSeconds : -1.0;
}

bool AdService::IsReady(AdFormat format, const std::string& adUnit) const {
    auto it = _units.find({format, adUnit});
    return _initialized && it != _units.end() && it->second.status == UnitStatus::Ready;
}

void AdService::CompleteLoad(const UnitKey& key, UnitState& unit) {
    // Named copies rather than a structured binding: lambdas below capture them, which clang 14 refuses
    // for bindings.
    const AdFormat format = key.first;
    const std::string& adUnit = key.second;
    std::optional<AdError> failure;
    // Injected failures are used up first, in the order they were queued, one per load. They skip
    // the random draw, so they do not advance the sequence behind the fill rate.
    if (auto& queued = _failNextLoad[format]; !queued.empty()) {
        failure = queued.front();
        queued.pop_front();
    } else if (!_random.Chance(_config.fillRate)) {
        failure = AdError{AdError::NoFill, "No fill"};
    }
    if (failure) {
        // Back to Empty, because Load ignores a unit in any other state and a retry would do
        // nothing.
        unit.status = UnitStatus::Empty;
        if (format == AdFormat::Banner) {
            // AfterUpdate walks _units while this runs, so adding an entry to _banners here does
            // not disturb that loop.
            _banners[adUnit].retryAt = Now() + _config.bannerRetrySeconds;
            Post([this, adUnit, error = *failure] { banner.onAdLoadFailed.Invoke(adUnit, error); });
        } else {
            Post([this, format, adUnit, error = *failure] {
                CallbacksOf(format).onAdLoadFailed.Invoke(adUnit, error);
            });
        }
        return;
    }
    unit.status = UnitStatus::Ready;
    unit.info = MakeInfo(format, adUnit);
    if (format == AdFormat::Banner)
        Post([this, adUnit, info = unit.info] { banner.onAdLoaded.Invoke(adUnit, info); });
    else
        Post([this, format, adUnit, info = unit.info] {
            CallbacksOf(format).onAdLoaded.Invoke(adUnit, info);
        });
}

// The checks before the unit is emptied leave it untouched, so a Ready unit refused because
// another advertisement is showing can be shown later. An injected failure comes after that point
// and costs the unit, which must then be loaded again.
void AdService::Show(AdFormat format, const std::string& adUnit, const std::string& placement) {
    AdInfo info = MakeInfo(format, adUnit);
    info.placement = placement;
    auto fail = [&](AdError error) {
        Post([this, format, adUnit, error, info] {
            CallbacksOf(format).onAdDisplayFailed.Invoke(adUnit, error, info);
        });
    };
    if (!_initialized)
        return fail({AdError::NotInitialized, "The advertising service is not initialised"});
    if (_showing)
        return fail({AdError::AlreadyShowing, "Another advertisement is on screen"});
    if (!IsReady(format, adUnit))
        return fail({AdError::NotReady, "No advertisement is ready for this ad unit"});
    _units[{format, adUnit}].status = UnitStatus::Empty;
    if (auto& queued = _failNextShow[format]; !queued.empty()) {
        AdError error = queued.front();
        queued.pop_front();
        return fail(std::move(error));
    }
    ShowingAd ad;
    ad.format = format;
    ad.info = info;
    ad.startedAt = Now();
    ad.durationSeconds = format == AdFormat::Rewarded ? _config.rewardedSeconds : _config.interstitialSeconds;
    // Set before the presenter opens, so a presenter that queries the service from OpenFullscreen
    // already finds the advertisement.
    _showing = ad;
    if (_presenter)
        _presenter->OpenFullscreen(*this, ad);
    // One queued callback raises both events, which keeps the display report ahead of the revenue
    // report.
    Post([this, format, adUnit, info] {
        CallbacksOf(format).onAdDisplayed.Invoke(adUnit, info);
        CallbacksOf(format).onAdRevenuePaid.Invoke(adUnit, info);
    });
}

float AdService::ShowingAdSecondsLeft() const {
    if (!_showing)
        return 0.f;
    // The times are subtracted as doubles and narrowed afterwards, so a long-running clock does
    // not cost precision. An interstitial of 5 s that started 2 s ago gives 3; past the end the
    // result stays 0.
    return std::max(0.f, _showing->durationSeconds - static_cast<float>(Now() - _showing->startedAt));
}

// An interstitial depends on the countdownEnded flag, which UpdateShowing sets, not on the clock.
// Even with 0 seconds left it stays closed to the player until the next AfterUpdate.
bool AdService::CanCloseShowingAd() const {
    return _showing && (_showing->format == AdFormat::Rewarded || _showing->countdownEnded);
}

// Needs an advertisement in _showing. Setting rewardGranted stops CloseShowingAd from paying the
// same reward a second time.
void AdService::GrantReward() {
    _showing->rewardGranted = true;
    Post([this, adUnit = _showing->info.adUnitIdentifier, info = _showing->info,
          reward = AdReward{_config.rewardLabel, _config.rewardAmount}] {
        rewarded.onAdReceivedReward.Invoke(adUnit, reward, info);
    });
}

bool AdService::CloseShowingAd() {
    if (!CanCloseShowingAd())
        return false;
    // Copied because the reset below destroys the original. Clearing _showing before telling the
    // presenter means a nested close finds nothing and returns false.
    const ShowingAd ad = *_showing;
    _showing.reset();
    if (_presenter)
        _presenter->CloseFullscreen();
    const std::string adUnit = ad.info.adUnitIdentifier;
    Post([this, format = ad.format, adUnit, info = ad.info] {
        CallbacksOf(format).onAdHidden.Invoke(adUnit, info);
    });
    // Covers rewards not granted at the countdown's end, and reports them after onAdHidden. A 15 s
    // rewarded advertisement closed after 7 s has countdownEnded false, so it reports only that it
    // was hidden.
    if (ad.format == AdFormat::Rewarded && ad.countdownEnded && !ad.rewardGranted) {
        Post([this, adUnit, info = ad.info, reward = AdReward{_config.rewardLabel, _config.rewardAmount}] {
            rewarded.onAdReceivedReward.Invoke(adUnit, reward, info);
        });
    }
    return true;
}

void AdService::ClickShowingAd() {
    if (!_showing)
        return;
    Post([this, format = _showing->format, adUnit = _showing->info.adUnitIdentifier, info = _showing->info] {
        CallbacksOf(format).onAdClicked.Invoke(adUnit, info);
    });
}

void AdService::UpdateShowing(double now) {
    if (!_showing)
        return;
    const float left = _showing->durationSeconds - static_cast<float>(now - _showing->startedAt);
    // The flag makes this block run once per advertisement, although the time left stays at or
    // below zero on later frames.
    if (left <= 0.f && !_showing->countdownEnded) {
        _showing->countdownEnded = true;
        if (_showing->format == AdFormat::Rewarded && _rewardTiming == RewardTiming::AtCountdownEnd)
            GrantReward();
        // Runs after the reward step, so a reward due at the countdown's end is queued ahead of
        // onAdHidden. Closing empties _showing, so the return is needed before the refresh below
        // reads it.
        if (_closeWhenCountdownEnds) {
            CloseShowingAd();
            return;
        }
    }
    if (_presenter)
        _presenter->RefreshFullscreen(*_showing, std::max(0.f, left), CanCloseShowingAd());
}

void AdService::LoadBanner(const std::string& adUnit) {
    // Creates the banner record early, so a background colour can be set before CreateBanner. The
    // record still has created false and cannot be shown yet.
    if (!adUnit.empty())
        _banners[adUnit];
    Load(AdFormat::Banner, adUnit);
}

void AdService::CreateBanner(const std::string& adUnit, BannerPosition position) {
    if (adUnit.empty()) {
        Load(AdFormat::Banner, adUnit);
        return;
    }
    BannerState& state = _banners[adUnit];
    state.created = true;
    state.position = position;
    Load(AdFormat::Banner, adUnit);
}

void AdService::SetBannerBackgroundColor(const std::string& adUnit, Color color) {
    auto it = _banners.find(adUnit);
    if (it == _banners.end())
        return;
    // Stored even while the banner is off screen, since UpdateBanner passes it on at the next
    // showing. A visible banner is shown again to apply the colour at once.
    it->second.background = color;
    if (it->second.onScreen && _presenter)
        _presenter->ShowBanner(*this, adUnit, it->second.position, color);
}

void AdService::ShowBanner(const std::string& adUnit) {
    auto it = _banners.find(adUnit);
    if (it == _banners.end() || !it->second.created) {
        Log::Warning("Ads: ShowBanner(\"{0}\") before CreateBanner; nothing to show", adUnit);
        return;
    }
    it->second.wantsShow = true;
    // Shows a loaded banner immediately; otherwise wantsShow stays set and AfterUpdate tries again
    // each frame.
    UpdateBanner(adUnit, it->second);
}

void AdService::HideBanner(const std::string& adUnit) {
    auto it = _banners.find(adUnit);
    if (it == _banners.end())
        return;
    it->second.wantsShow = false;
    if (it->second.onScreen && _presenter)
        _presenter->HideBanner(adUnit);
    it->second.onScreen = false;
}

bool AdService::IsBannerShowing(const std::string& adUnit) const {
    auto it = _banners.find(adUnit);
    return it != _banners.end() && it->second.onScreen;
}

void AdService::ClickBanner(const std::string& adUnit) {
    if (!IsBannerShowing(adUnit))
        return;
    Post([this, adUnit, info = _units[{AdFormat::Banner, adUnit}].info] {
        banner.onAdClicked.Invoke(adUnit, info);
    });
}

// Returns early once the banner is on screen, which makes the call from every frame harmless.
void AdService::UpdateBanner(const std::string& adUnit, BannerState& state) {
    if (!state.created || !state.wantsShow || state.onScreen || !IsReady(AdFormat::Banner, adUnit))
        return;
    state.onScreen = true;
    if (_presenter)
        _presenter->ShowBanner(*this, adUnit, state.position, state.background);
    // Revenue is reported once per banner record, so hiding and showing it again does not pay
    // twice.
    if (!state.paid) {
        state.paid = true;
        Post([this, adUnit, info = _units[{AdFormat::Banner, adUnit}].info] {
            banner.onAdRevenuePaid.Invoke(adUnit, info);
        });
    }
}

void AdService::AfterUpdate() {
    const double now = Now();
    if (_initializing && now >= _initializedAt) {
        _initializing = false;
        _initialized = true;
        for (auto& [key, unit] : _units)
            if (unit.status == UnitStatus::Loading && unit.readyAt < 0.0)
                unit.readyAt = now + _config.loadSeconds;
        Post([this] { onSdkInitialized.Invoke(); });
    }
    if (_initialized) {
        // CompleteLoad changes the unit in place and only queues its callbacks, so no listener can
        // add to _units during this loop.
        for (auto& [key, unit] : _units)
            if (unit.status == UnitStatus::Loading && unit.readyAt >= 0.0 && now >= unit.readyAt)
                CompleteLoad(key, unit);
        // Runs after the loads, so a waiting banner appears in the same frame its load completes.
        // The retry time is cleared first, so one failure leads to one new load.
        for (auto& [adUnit, state] : _banners) {
            if (state.retryAt >= 0.0 && now >= state.retryAt) {
                state.retryAt = -1.0;
                Load(AdFormat::Banner, adUnit);
            }
            UpdateBanner(adUnit, state);
        }
    }
    // Comes before the queue is drained, so the reward and close reports of a countdown ending now
    // go out this frame.
    UpdateShowing(now);
    // Only what was posted before this point runs now; callbacks that post more run next frame.
    for (size_t n = _posted.size(); n > 0 && !_posted.empty(); --n) {
        // Moved out and removed before the call, because the callback may itself post to the
        // queue.
        auto callback = std::move(_posted.front());
        _posted.pop_front();
        callback();
    }
}

} // namespace engine
