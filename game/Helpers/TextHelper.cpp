/*
 * Turns times, shares, amounts and ranks into the text that screens show. Amounts are rounded and
 * written by FloatToUiExtension; only FormatTime splits and lays out its value here.
 */
#include "Helpers/TextHelper.h"

#include "Helpers/FloatToUiExtension.h"

#include <fmt/format.h>

#include <cmath>

namespace Helpers {

std::string TextHelper::FormatTime(float sec, bool withLetters) {
    // A time that is not a number has nothing to show but zero.
    double seconds = std::isfinite(sec) && sec > 0.f ? static_cast<double>(sec) : 0.0;
    // Whole milliseconds, rounded to the nearest, as a time span holds them.
    const double millis = std::floor(seconds * 1000.0 + 0.5);
    // Splitting starts from the rounded milliseconds so that a carry reaches every part: 59.9996 s
    // becomes 60000 ms and shows as "01m 00s ", never as 60 seconds.
    const double totalSeconds = std::floor(millis / 1000.0);
    const int s = static_cast<int>(std::fmod(totalSeconds, 60.0));
    const int m = static_cast<int>(std::fmod(std::floor(totalSeconds / 60.0), 60.0));
    // Whole days are dropped by the remainder: 90000 s is 25 hours and shows as "01h 00s ".
    const int h = static_cast<int>(std::fmod(std::floor(totalSeconds / 3600.0), 24.0));
    std::string out;
    if (h > 0)
        out += fmt::format("{:02}", h) + (withLetters ? "h " : " : ");
    if (m > 0)
        out += fmt::format("{:02}", m) + (withLetters ? "m " : " : ");
    out += fmt::format("{:02}", s) + (withLetters ? "s " : " ");
    return out;
}

std::string TextHelper::ToPercentageString(float value) {
    // The rounding happens after scaling, half away from zero: 0.125 becomes 12.5 and shows as
    // "13%".
    return FloatToUiExtension::Fixed(value * 100.f, 0) + "%";
}

std::string TextHelper::FormatCurrency(float value, MyServices::CurrencyID) {
    return FloatToUiExtension::Fixed(value, 0);
}

std::string TextHelper::FormatCurrency(int value, MyServices::CurrencyID currencyID) {
    return FormatCurrency(static_cast<float>(value), currencyID);
}

std::string TextHelper::FormatReward(float value, MyServices::RewardType) {
    return FloatToUiExtension::ToUiFormat(value);
}

std::string TextHelper::FormatReward(const Configs::Reward& reward) {
    return FloatToUiExtension::ToUiFormat(reward.amount);
}

std::string TextHelper::ToNumberEnding(int number) {
    switch (number) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

} // namespace Helpers
