#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IBannerAd.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IInterstial.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IRewardedAd.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/BusEventsOwner.h"

namespace Quillo::QuilloToolKit::Runtime {

// Used when advertising is switched off: every request completes at once, and the bus still hears the
// advertisement show and hide so that the cool-downs behave as with real advertisements.
class DummyAdsImplementation : public IRewardedAd, public IInterstial, public IBannerAd {
public:
    DummyAdsImplementation();

    void ShowInterstitial(const std::string& placement) override;
    void ShowRewarded(const std::string& placement, Action rwCompleted, Action rwClosed) override;
    void ShowBanner() override;
    void HideBanner() override;

private:
    BusEventsOwner _busEvents;
    BusAction _OnInterShown;
    BusAction _OnRWShown;
    BusAction _OnInterHiden;
    BusAction _OnRWHiden;
};

} // namespace Quillo::QuilloToolKit::Runtime
