#pragma once
#include "Data/BoostersData.h"
#include "MyServices/Boosters/BoosterType.h"
#include "MyServices/Currency/CurrencyID.h"
#include "MyServices/Rewards/RewardType.h"

#include <vector>

namespace Helpers {

class ConvertHelper {
public:
    // Cash is the only currency a reward pays; every other currency has no reward type.
    static MyServices::RewardType ToRewardType(MyServices::CurrencyID currencyID);
    static MyServices::CurrencyID ToCurrencyID(MyServices::RewardType rewardType);
    // Each entity's booster type, in the same order.
    static std::vector<MyServices::BoosterType>
    ToBoostersTypes(const std::vector<Data::BoosterEntity>& entities);
};

} // namespace Helpers
