#pragma once
#include "Quillo/QuilloToolKit/Runtime/Core/Action.h"

#include <string>

namespace Quillo::QuilloToolKit::Runtime {

class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    // rwCompleted runs when the player earned the reward, rwClosed when the advertisement closed.
    virtual void ShowRewarded(const std::string& placementId, Action rwCompleted, Action rwClosed) = 0;
};

} // namespace Quillo::QuilloToolKit::Runtime
