/*
 * Shows and hides a banner advertisement; neither call reports a result.
 */
#pragma once

namespace Quillo::QuilloToolKit::Runtime {

class IBannerAd {
public:
    virtual ~IBannerAd() = default;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

} // namespace Quillo::QuilloToolKit::Runtime
