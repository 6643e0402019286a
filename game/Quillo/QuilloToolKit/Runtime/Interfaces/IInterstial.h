/*
 * Shows an interstitial advertisement for a placement; the caller gets no result back.
 */
#pragma once
#include <string>

namespace Quillo::QuilloToolKit::Runtime {

class IInterstial {
public:
    virtual ~IInterstial() = default;
    virtual void ShowInterstitial(const std::string& placementID) = 0;
};

} // namespace Quillo::QuilloToolKit::Runtime
