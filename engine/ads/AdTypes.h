#pragma once
#include <cstdint>
#include <string>

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner };
enum class BannerPosition { TopCenter, BottomCenter };
// When a rewarded advertisement grants its reward: as its countdown ends (the usual order), or only after
// it was hidden, as some networks report it.
enum class RewardTiming { AtCountdownEnd, AfterHidden };

const char* ToString(AdFormat format);

// What the advertising service reports with its callbacks.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat; // "INTER", "REWARDED", "BANNER"
    std::string networkName;
    std::string placement;
    double revenue = 0.0;
    std::string ToString() const;
};

struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const;

    static constexpr int NoFill = 204;
    static constexpr int NotInitialized = -5;
    static constexpr int EmptyAdUnit = -6;
    static constexpr int NotReady = -23;
    static constexpr int AlreadyShowing = -24;
    static constexpr int Internal = -1;
};

struct AdReward {
    std::string label;
    int amount = 0;
    std::string ToString() const;
};

} // namespace engine
