#pragma once
#include "Quillo/QuilloToolKit/Runtime/Core/LifeToken.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IAdAvaliability.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IInterstial.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IRewardedAd.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/EventObject.h"
#include "engine/events/Event.h"

#include <memory>
#include <string>

namespace engine {
class AdService;
enum class AdFormat;
} // namespace engine

namespace Quillo::QuilloToolKit::Runtime {

// Shows the advertising service's interstitial and rewarded advertisements and keeps one of each loaded:
// a new one is requested after each is hidden or fails to display, and a load that finds nothing is
// retried with a growing pause.
class ApplovingAds : public IInterstial, public IRewardedAd, public IAdAvaliability {
public:
    ApplovingAds();
    ~ApplovingAds() override;
    ApplovingAds(const ApplovingAds&) = delete;
    ApplovingAds& operator=(const ApplovingAds&) = delete;

    void ShowInterstitial(const std::string& placementID) override;
    void ShowRewarded(const std::string& placementId, Action rwCompleted, Action rwClosed) override;
    bool IsAdAvaliable(AdTypes type) override;

    bool IsInterstitialReady() const;
    bool IsRewardedReady() const;
    // Pause before the next attempt after this many failed loads in a row (2, 4, 8 ... 64 seconds).
    static int RetryDelayMilliseconds(int failedLoads);

private:
    void LoadInterstitial();
    void LoadRewarded();
    void OnInterFailed(const std::string& adUnit, const EventObject& error, const EventObject& info);
    void OnInterHiden(const std::string& adUnit, const EventObject& info);
    void OnRewardedFailed(const std::string& adUnit, const EventObject& error, const EventObject& info);
    void OnRewardedHiden(const std::string& adUnit, const EventObject& info);
    void OnRewardedClosed(const std::string& adUnit, const EventObject& info);
    void OnReward();
    void UnhookRewardedShow();
    void OnLoadFailed(engine::AdFormat format);
    bool ServiceAlive() const { return _service && !_serviceLife.expired(); }

    std::string _interstitialKey;
    std::string _rewardedKey;
    Action _rwRewarded;
    Action _rwClosed;
    bool _rewardedShowHooked = false;
    engine::ListenerId _rewardSubscription = 0;
    int _interFailedLoads = 0;
    int _rewardedFailedLoads = 0;
    engine::AdService* _service = nullptr;
    std::weak_ptr<const void> _serviceLife;
    LifeToken _life;
};

} // namespace Quillo::QuilloToolKit::Runtime
