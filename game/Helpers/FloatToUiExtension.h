#pragma once
#include <string>

namespace Helpers {

// Numbers as the screens show them. Rounding is half away from zero on the number as written
// (12.5 shows 13), as players read numbers.
class FloatToUiExtension {
public:
    // Compact form: below 1000 the number itself (one decimal between 0 and 1: 0.5), from 1000 on a
    // scaled value with at most two decimals and a suffix: 1K, 1.5K, 1.23M, 4B, 2T. Values beyond the
    // trillions keep the T suffix (1500T).
    static std::string ToUiFormat(float value);

    // Fixed point with `decimals` places ("F0", "F1", ...).
    static std::string Fixed(float value, int decimals);
    // At most `maxDecimals` places with trailing zeros dropped ("0.##" for 2).
    static std::string Trimmed(float value, int maxDecimals);
};

} // namespace Helpers
