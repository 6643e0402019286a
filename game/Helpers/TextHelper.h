#pragma once
#include "Configs/Reward.h"
#include "MyServices/Currency/CurrencyID.h"
#include "MyServices/Rewards/RewardType.h"

#include <string>

namespace Helpers {

// Every time, share and amount a screen shows goes through these.
class TextHelper {
public:
    // Hours of the day (days are not shown), minutes and seconds, each two digits, a part left out while
    // it is zero, seconds always: 3725 s gives "01h 02m 05s " with letters and "01 : 02 : 05 " without;
    // 65 s without letters gives "01 : 05 ". Negative times show as zero; each form ends in a blank.
    static std::string FormatTime(float sec, bool withLetters);
    // 0.25 gives "25%".
    static std::string ToPercentageString(float value);
    // Whole numbers; the currency does not change the form.
    static std::string FormatCurrency(float value, MyServices::CurrencyID currencyID);
    static std::string FormatCurrency(int value, MyServices::CurrencyID currencyID);
    // The compact form of FloatToUiExtension::ToUiFormat.
    static std::string FormatReward(float value, MyServices::RewardType rewardType);
    static std::string FormatReward(const Configs::Reward& reward);
    // "st", "nd", "rd" for 1, 2, 3; "th" for every other number (21 too).
    static std::string ToNumberEnding(int number);
};

} // namespace Helpers
