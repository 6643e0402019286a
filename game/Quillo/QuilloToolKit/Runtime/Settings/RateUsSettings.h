/*
 * Sets how many finished levels lie between rating prompts, 6 by default.
 */
#pragma once
#include <cstdint>

namespace Quillo::QuilloToolKit::Runtime {

struct RateUsSettings {
    int32_t shouldShowRateUsEveryNLevels = 6;
};

} // namespace Quillo::QuilloToolKit::Runtime
