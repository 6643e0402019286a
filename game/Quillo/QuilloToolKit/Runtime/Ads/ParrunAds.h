#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IAdAvaliability.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IInterstial.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IRewardedAd.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/BusEventsOwner.h"

namespace Quillo::QuilloToolKit::Runtime {

// The partner build's advertising: the bus events exist, but the partner shows advertisements itself.
class ParrunAds : public IInterstial, public IRewardedAd, public IAdAvaliability {
public:
    ParrunAds();

    void ShowInterstitial(const std::string&) override {}
    void ShowRewarded(const std::string&, Action, Action) override {}
    bool IsAdAvaliable(AdTypes) override { return false; }

private:
    BusEventsOwner _busEvents;
};

} // namespace Quillo::QuilloToolKit::Runtime
