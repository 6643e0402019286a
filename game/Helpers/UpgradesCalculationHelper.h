#pragma once
#include <vector>

namespace Configs {
struct UpgradeCalculationData;
}

namespace Helpers {

// The growth curves that turn an upgrade level into a number. All arithmetic is in 32-bit floats, as
// the authored numbers were tuned against.
class UpgradesCalculationHelper {
public:
    // The value of `data` at `level` (1 = not upgraded yet). Throws for an unknown calculation type or
    // for a step list too short for `level`.
    static float CalculateValue(const Configs::UpgradeCalculationData& data, int level);

    // a * (1 + rate)^t
    static float GetExponentialGrowthValue(float a, float rate, int t);
    // a * rate^(t - 1)
    static float GetGeometricProgressionValue(float a, float rate, int t);
    // a + rate * (t - 1)
    static float GetArithmeticProgressionValue(float a, float rate, int t);
    // a plus the first t - 1 increases.
    static float GetEachStepIncreaseValue(float a, const std::vector<float>& increases, int t);
};

} // namespace Helpers
