#pragma once
#include "engine/ads/AdPresenter.h"
#include "engine/ads/AdTypes.h"
#include "engine/core/Engine.h"
#include "engine/events/Event.h"
#include "engine/math/Random.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace engine {

// Timing and fill of our advertising service. Every duration is on the engine's unscaled clock.
struct AdServiceConfig {
    float initializeSeconds = 0.25f;
    float loadSeconds = 0.5f;
    // Share of loads that find an advertisement; the rest fail with "No fill".
    float fillRate = 1.f;
    // Countdown of a full-screen advertisement. An interstitial can be closed once it ends; a rewarded one
    // can be closed at any time but grants its reward only when it ran to the end.
    float interstitialSeconds = 5.f;
    float rewardedSeconds = 15.f;
    // A banner that failed to load tries again after this long, as mediated banners refresh themselves.
    float bannerRetrySeconds = 10.f;
    std::string networkName = "LocalAds";
    std::string rewardLabel = "reward";
    int rewardAmount = 1;
    double interstitialRevenue = 0.01;
    double rewardedRevenue = 0.02;
    double bannerRevenue = 0.001;
    uint64_t seed = 0x5EED;
};

// Callbacks of one full-screen format. Every callback arrives on the main thread after the call that
// caused it returned, in the frame's routine step.
struct FullscreenAdCallbacks {
    Event<const std::string&, const AdInfo&> onAdLoaded;
    Event<const std::string&, const AdError&> onAdLoadFailed;
    Event<const std::string&, const AdInfo&> onAdDisplayed;
    Event<const std::string&, const AdError&, const AdInfo&> onAdDisplayFailed;
    Event<const std::string&, const AdInfo&> onAdClicked;
    Event<const std::string&, const AdInfo&> onAdHidden;
    Event<const std::string&, const AdInfo&> onAdRevenuePaid;
};

struct RewardedAdCallbacks : FullscreenAdCallbacks {
    Event<const std::string&, const AdReward&, const AdInfo&> onAdReceivedReward;
};

struct BannerAdCallbacks {
    Event<const std::string&, const AdInfo&> onAdLoaded;
    Event<const std::string&, const AdError&> onAdLoadFailed;
    Event<const std::string&, const AdInfo&> onAdClicked;
    Event<const std::string&, const AdInfo&> onAdRevenuePaid;
};

// Our advertising mediation service: ad units are loaded with a short latency and a configurable fill
// rate, shown as a full-screen advertisement window with a countdown and a close button, and report
// through the callbacks below. Tests and soak runs can change the fill rate and inject failures.
class AdService : public EngineSystem {
public:
    // The engine's service; advertisements appear in an AdWindow unless another presenter was set.
    static AdService& Of(Engine& engine);

    AdService();
    ~AdService() override;

    void Configure(const AdServiceConfig& config);
    const AdServiceConfig& config() const { return _config; }

    // Expires when the service goes with its engine, so listeners that outlive it can tell.
    std::weak_ptr<const void> LifeToken() const { return _life; }
    // Replaces the window that shows advertisements (null shows nothing; timing and callbacks stay).
    void SetPresenter(std::unique_ptr<AdPresenter> presenter);

    // ---- Privacy ----
    void SetHasUserConsent(bool consent) { _hasUserConsent = consent; }
    bool HasUserConsent() const { return _hasUserConsent; }
    void SetIsAgeRestrictedUser(bool restricted) { _ageRestricted = restricted; }
    bool IsAgeRestrictedUser() const { return _ageRestricted; }
    void SetDoNotSell(bool doNotSell) { _doNotSell = doNotSell; }
    bool IsDoNotSell() const { return _doNotSell; }

    // ---- Start-up ----
    void SetSdkKey(const std::string& key) { _sdkKey = key; }
    // Needs an SDK key; completes after initializeSeconds with onSdkInitialized. Loads asked for before
    // then start when it completes.
    void InitializeSdk();
    bool IsInitialized() const { return _initialized; }
    Event<> onSdkInitialized;

    // ---- Full-screen advertisements ----
    // Loading a unit that is loading or ready already does nothing.
    void LoadInterstitial(const std::string& adUnit) { Load(AdFormat::Interstitial, adUnit); }
    void LoadRewardedAd(const std::string& adUnit) { Load(AdFormat::Rewarded, adUnit); }
    bool IsInterstitialReady(const std::string& adUnit) const {
        return IsReady(AdFormat::Interstitial, adUnit);
    }
    bool IsRewardedAdReady(const std::string& adUnit) const { return IsReady(AdFormat::Rewarded, adUnit); }
    // Showing a unit that is not ready, or while another advertisement is on screen, reports a display
    // failure. A shown advertisement is used up: load the unit again for the next one.
    void ShowInterstitial(const std::string& adUnit, const std::string& placement = {}) {
        Show(AdFormat::Interstitial, adUnit, placement);
    }
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement = {}) {
        Show(AdFormat::Rewarded, adUnit, placement);
    }

    // ---- Banner ----
    void LoadBanner(const std::string& adUnit);
    void CreateBanner(const std::string& adUnit, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& adUnit, Color color);
    // A banner asked to show appears as soon as it has loaded.
    void ShowBanner(const std::string& adUnit);
    void HideBanner(const std::string& adUnit);
    bool IsBannerShowing(const std::string& adUnit) const;
    // The player pressed the banner.
    void ClickBanner(const std::string& adUnit);

    // ---- The advertisement on screen ----
    bool IsShowingAd() const { return _showing.has_value(); }
    const ShowingAd* Showing() const { return _showing ? &*_showing : nullptr; }
    float ShowingAdSecondsLeft() const;
    bool CanCloseShowingAd() const;
    // The close button: false (and nothing happens) while an interstitial still counts down.
    bool CloseShowingAd();
    // The player pressed the advertisement itself.
    void ClickShowingAd();

    // ---- Failure injection ----
    void SetFillRate(float fillRate) { _config.fillRate = fillRate; }
    void FailNextLoad(AdFormat format, AdError error) { _failNextLoad[format].push_back(std::move(error)); }
    void FailNextShow(AdFormat format, AdError error) { _failNextShow[format].push_back(std::move(error)); }
    void SetRewardTiming(RewardTiming timing) { _rewardTiming = timing; }
    // Closes a full-screen advertisement by itself when its countdown ends, for runs nobody watches
    // (headless, bots). Kept apart from Configure so loading tuning values never switches it.
    void SetCloseWhenCountdownEnds(bool close) { _closeWhenCountdownEnds = close; }

    FullscreenAdCallbacks interstitial;
    RewardedAdCallbacks rewarded;
    BannerAdCallbacks banner;

    SystemOrder Order() const override { return SystemOrder::Ads; }
    void AfterUpdate() override;

private:
    enum class UnitStatus { Empty, Loading, Ready };
    struct UnitState {
        UnitStatus status = UnitStatus::Empty;
        double readyAt = 0.0;
        AdInfo info;
    };
    struct BannerState {
        bool created = false;
        BannerPosition position = BannerPosition::BottomCenter;
        Color background = Colors::Clear;
        bool wantsShow = false;
        bool onScreen = false;
        bool paid = false;
        double retryAt = -1.0;
    };
    using UnitKey = std::pair<AdFormat, std::string>;

    void Load(AdFormat format, const std::string& adUnit);
    bool IsReady(AdFormat format, const std::string& adUnit) const;
    void Show(AdFormat format, const std::string& adUnit, const std::string& placement);
    void CompleteLoad(const UnitKey& key, UnitState& unit);
    void UpdateShowing(double now);
    void GrantReward();
    void UpdateBanner(const std::string& adUnit, BannerState& state);
    FullscreenAdCallbacks& CallbacksOf(AdFormat format);
    AdInfo MakeInfo(AdFormat format, const std::string& adUnit) const;
    // Callbacks wait for the frame's routine step, so callers never see them from inside their own call.
    void Post(std::function<void()> callback);
    static double Now();

    AdServiceConfig _config;
    std::unique_ptr<AdPresenter> _presenter;
    bool _presenterChosen = false;
    Random _random;
    bool _hasUserConsent = false;
    bool _ageRestricted = false;
    bool _doNotSell = false;
    std::string _sdkKey;
    bool _initializing = false;
    bool _initialized = false;
    double _initializedAt = 0.0;
    RewardTiming _rewardTiming = RewardTiming::AtCountdownEnd;
    bool _closeWhenCountdownEnds = false;

    std::map<UnitKey, UnitState> _units;
    std::map<std::string, BannerState> _banners;
    std::optional<ShowingAd> _showing;
    std::map<AdFormat, std::deque<AdError>> _failNextLoad;
    std::map<AdFormat, std::deque<AdError>> _failNextShow;
    std::deque<std::function<void()>> _posted;
    std::shared_ptr<const char> _life = std::make_shared<const char>(0);
};

} // namespace engine
