/*
 * Computes an upgrade's value at a level by picking one of four growth formulas from the
 * calculation type in its data. The formulas keep no state and can also be called directly.
 */
#include "Helpers/UpgradesCalculationHelper.h"

#include "Configs/UpgradesPackConfig.h"
#include "engine/json/Enum.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace Helpers {

float UpgradesCalculationHelper::CalculateValue(const Configs::UpgradeCalculationData& data, int level) {
    using MyServices::UpgradeCalculationType;
    switch (data.calculationType) {
    case UpgradeCalculationType::Exponential:
        return GetExponentialGrowthValue(data.initValue, data.rate, level);
    case UpgradeCalculationType::Geometric:
        return GetGeometricProgressionValue(data.initValue, data.rate, level);
    case UpgradeCalculationType::Arithmetic:
        return GetArithmeticProgressionValue(data.initValue, data.rate, level);
    case UpgradeCalculationType::EachStepIncreaseBy:
        return GetEachStepIncreaseValue(data.initValue, data.steps, level);
    default:
        // A calculation type without a case here throws, so a new type needs its own case.
        throw std::out_of_range(
            fmt::format("Upgrade calculation type {0} has no formula", data.calculationType));
    }
}

float UpgradesCalculationHelper::GetExponentialGrowthValue(float a, float rate, int t) {
    // The exponent is the level itself, so level 1 already contains one growth step: 100 at rate
    // 0.5 gives 150 at level 1 and 225 at level 2.
    return a * std::pow(1.f + rate, static_cast<float>(t));
}

float UpgradesCalculationHelper::GetGeometricProgressionValue(float a, float rate, int t) {
    // Level 1 gives a unchanged: 100 at rate 2 gives 100, 200, 400.
    return a * std::pow(rate, static_cast<float>(t - 1));
}

float UpgradesCalculationHelper::GetArithmeticProgressionValue(float a, float rate, int t) {
    return a + rate * static_cast<float>(t - 1);
}

float UpgradesCalculationHelper::GetEachStepIncreaseValue(float a, const std::vector<float>& increases,
                                                          int t) {
    // From 10 with increases 5 and 7, level 1 gives 10 and level 3 gives 22; level 4 needs three
    // steps and throws.
    const int steps = t - 1;
    if (steps > static_cast<int>(increases.size()))
        throw std::out_of_range(
            fmt::format("Upgrade step list has {0} steps; level {1} needs {2}", increases.size(), t, steps));
    float value = a;
    for (int i = 0; i < steps; ++i)
        value += increases[static_cast<size_t>(i)];
    return value;
}

} // namespace Helpers
