#pragma once
#include "Quillo/QuilloToolKit/Runtime/Ads/AdsLimiter.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IInterstial.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IRewardedAd.h"

#include <memory>
#include <string>

namespace Quillo::QuilloToolKit::Runtime {

// What the game calls to show advertisements. Rewarded requests always go through; interstitial
// requests pass the subscription slot and the limiter and are otherwise dropped without notice.
class AdManager {
public:
    AdManager(std::shared_ptr<IInterstial> interstitialSystem, std::shared_ptr<IRewardedAd> rewardedSystem,
              std::shared_ptr<AdsLimiter> adsLimiter);
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    void ShowInterstitialAd(const std::string& placementId);
    // rwCompleted runs when the player earned the reward, rwClosed when the advertisement closed; with no
    // advertisement ready neither runs.
    void ShowRewardedAd(const std::string& placementId, Action rwCompleted, Action rwClosed);

    int interstitialRequests() const { return _playedLvl; }

private:
    void OnLevelWon(const std::string& eventName, const EventObject& parameter);
    void OnLevelLost(const std::string& eventName, const EventObject& parameter);

    std::shared_ptr<IInterstial> _interstitialSystem;
    std::shared_ptr<IRewardedAd> _rewardedSystem;
    std::shared_ptr<AdsLimiter> _adsLimiter;
    int _playedLvl = 0;
    bool _useAutoInter = false;
};

} // namespace Quillo::QuilloToolKit::Runtime
