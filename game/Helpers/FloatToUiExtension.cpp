#include "Helpers/FloatToUiExtension.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Helpers {
namespace {

// The float's shortest decimal form as digits and the power of ten of the first digit.
struct Decimal {
    bool negative = false;
    std::string digits; // no leading zeros; "0" for zero
    int exponent = 0;   // value = 0.d1d2d3... * 10^(exponent + 1)
};

Decimal Shortest(float value) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string text(buf, end);
    Decimal d;
    size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    const size_t e = text.find('e');
    for (size_t k = i; k < e; ++k)
        if (text[k] != '.')
            d.digits.push_back(text[k]);
    d.exponent = std::atoi(text.c_str() + e + 1);
    return d;
}

// Rounds the written number half away from zero to `decimals` places; returns the integer part and
// the fraction digits.
std::string Round(const Decimal& d, int decimals, bool trimZeros) {
    // Digits of the number as a fixed string: integer digits, then fraction digits.
    std::string intPart, fracPart;
    const int pointAt = d.exponent + 1; // digits before the decimal point
    if (pointAt <= 0) {
        intPart = "0";
        fracPart = std::string(static_cast<size_t>(-pointAt), '0') + d.digits;
    } else if (pointAt >= static_cast<int>(d.digits.size())) {
        intPart = d.digits + std::string(static_cast<size_t>(pointAt) - d.digits.size(), '0');
    } else {
        intPart = d.digits.substr(0, static_cast<size_t>(pointAt));
        fracPart = d.digits.substr(static_cast<size_t>(pointAt));
    }
    const bool roundUp =
        static_cast<int>(fracPart.size()) > decimals && fracPart[static_cast<size_t>(decimals)] >= '5';
    fracPart.resize(static_cast<size_t>(decimals), '0');
    std::string all = intPart + fracPart;
    if (roundUp) {
        int k = static_cast<int>(all.size()) - 1;
        while (k >= 0 && all[static_cast<size_t>(k)] == '9') {
            all[static_cast<size_t>(k)] = '0';
            --k;
        }
        if (k < 0)
            all.insert(all.begin(), '1');
        else
            ++all[static_cast<size_t>(k)];
    }
    std::string integer = all.substr(0, all.size() - static_cast<size_t>(decimals));
    std::string fraction = all.substr(all.size() - static_cast<size_t>(decimals));
    const size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? "0" : integer.substr(firstNonZero);
    if (trimZeros)
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
    const bool zero = integer == "0" && fraction.find_first_not_of('0') == std::string::npos;
    // A value that rounds to zero is shown without a sign.
    std::string out = d.negative && !zero ? "-" : "";
    out += integer;
    if (!fraction.empty())
        out += "." + fraction;
    return out;
}

std::string NonFinite(float value) {
    if (std::isnan(value))
        return "0";
    return value > 0.f ? "\u221E" : "-\u221E";
}

} // namespace

std::string FloatToUiExtension::Fixed(float value, int decimals) {
    if (!std::isfinite(value))
        return NonFinite(value);
    return Round(Shortest(value), decimals < 0 ? 0 : decimals, false);
}

std::string FloatToUiExtension::Trimmed(float value, int maxDecimals) {
    if (!std::isfinite(value))
        return NonFinite(value);
    return Round(Shortest(value), maxDecimals < 0 ? 0 : maxDecimals, true);
}

std::string FloatToUiExtension::ToUiFormat(float value) {
    if (!std::isfinite(value))
        return NonFinite(value);
    if (value < 1000.f)
        return Fixed(value, value > 0.f && value < 1.f ? 1 : 0);
    static constexpr const char* kSuffixes[] = {"K", "M", "B", "T"};
    int k = 0;
    while (value >= 1000.f && k < 4) {
        value /= 1000.f;
        ++k;
    }
    return Trimmed(value, 2) + kSuffixes[k - 1];
}

} // namespace Helpers
