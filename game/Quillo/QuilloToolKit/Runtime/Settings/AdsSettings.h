#pragma once
#include <cstdint>

namespace Quillo::QuilloToolKit::Runtime {

// How advertising behaves; the interstitial limits can be overridden by remote configuration.
struct AdsSettings {
    bool automaticInterOnComleteLevel = false;
    bool isEnabled = true;
    bool useMinLevels = true;
    int32_t minLevelToShowAd = 2;
    int32_t minPlaytimeToShowAd = 120;     // seconds of total play
    int32_t interstitialCD_aInter = 30;    // seconds
    int32_t interstitialCD_aRewarded = 30; // seconds
    bool AgeRestrictedUser = false;
    bool DoNotSell = true;
};

} // namespace Quillo::QuilloToolKit::Runtime
