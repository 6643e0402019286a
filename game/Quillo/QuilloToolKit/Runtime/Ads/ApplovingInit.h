#pragma once
#include "Quillo/QuilloToolKit/Runtime/Core/LifeToken.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IBannerAd.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/ISDKInit.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/BusEventsOwner.h"

#include <memory>
#include <string>

namespace engine {
class AdService;
struct AdInfo;
struct AdReward;
} // namespace engine

namespace Quillo::QuilloToolKit::Runtime {

// Starts the advertising service: creates the advertisement events of the bus and connects them to the
// service's callbacks, records consent, initialises the service with the key list's SDK key and loads
// the first advertisements; once the service is up it shows the bottom banner.
class ApplovingInit : public ISDKInit, public IBannerAd {
public:
    void Initilize() override;
    void ShowBanner() override;
    void HideBanner() override;

private:
    void CreateEvents(engine::AdService& service);
    void ConsentStep(engine::AdService& service);
    void OnSdkInitialized();
    void OnRewardReceived(const std::string& adUnit, const engine::AdReward& reward,
                          const engine::AdInfo& info);

    std::string _consentKey = "AcceptedConcent";
    std::string _interstitialKey;
    std::string _rewardedKey;
    std::string _bannerKey;
    engine::AdService* _service = nullptr;
    std::weak_ptr<const void> _serviceLife;
    BusEventsOwner _busEvents;
    BusAction3 OnRecievedRewardObserverCallBack;
    LifeToken _life;
};

} // namespace Quillo::QuilloToolKit::Runtime
