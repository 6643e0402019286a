#pragma once
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IBannerAd.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/ISDKInit.h"

namespace Quillo::QuilloToolKit::Runtime {

// The partner build's advertising start-up: nothing to start, the banner is the partner's.
class ParrunInit : public ISDKInit, public IBannerAd {
public:
    void Initilize() override {}
    void ShowBanner() override;
    void HideBanner() override;
};

} // namespace Quillo::QuilloToolKit::Runtime
