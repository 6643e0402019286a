/*
 * Turns the ad format and the ad, error and reward records into text; the three format names are
 * the ones listed for AdInfo's adFormat.
 */
#include "engine/ads/AdTypes.h"

#include <fmt/format.h>

namespace engine {

const char* ToString(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "INTER";
    case AdFormat::Rewarded:
        return "REWARDED";
    case AdFormat::Banner:
        return "BANNER";
    }
    // Reached only by a value cast in from outside the enumerators, as the cases above all return.
    return "UNKNOWN";
}

std::string AdInfo::ToString() const {
    return fmt::format(
        "[AdInfo adUnitIdentifier: {0}, adFormat: {1}, networkName: {2}, placement: {3}, revenue: {4}]",
        adUnitIdentifier, adFormat, networkName, placement, revenue);
}

std::string AdError::ToString() const {
    return fmt::format("[AdError code: {0}, message: {1}]", code, message);
}

std::string AdReward::ToString() const {
    return fmt::format("[Reward label: {0}, amount: {1}]", label, amount);
}

} // namespace engine
