/*
 * Numbers the ad kinds, ad actions and game loop steps. AdEventsNameCreator turns these values
 * into bus event names, which producers and listeners share.
 */
#pragma once
#include <cstdint>

namespace Quillo::QuilloToolKit::Runtime {

enum class AdTypes : int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };

enum class AdActionsEnum : int32_t {
    Undefined = 0,
    Clicked = 1,
    Shown = 2,
    Failed = 3,
    RewardRecieved = 4,
    Request = 5,
    Loaded = 6,
    Hiden = 7,
};

enum class GameLoopEnum : int32_t {
    Start = 0,
    Win = 1,
    Fail = 2,
    Init = 3,
    SubscriptionClosed = 4,
    SubscriptionShow = 5
};

} // namespace Quillo::QuilloToolKit::Runtime
