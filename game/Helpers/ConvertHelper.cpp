/*
 * Translates between currency ids and reward types, and extracts booster types from saved
 * entities. Cash is the only value that survives the trip in both directions; any other input
 * becomes Unknown, so converting it back does not restore it.
 */
#include "Helpers/ConvertHelper.h"

namespace Helpers {

MyServices::RewardType ConvertHelper::ToRewardType(MyServices::CurrencyID currencyID) {
    return currencyID == MyServices::CurrencyID::Cash ? MyServices::RewardType::Cash
                                                      : MyServices::RewardType::Unknown;
}

MyServices::CurrencyID ConvertHelper::ToCurrencyID(MyServices::RewardType rewardType) {
    return rewardType == MyServices::RewardType::Cash ? MyServices::CurrencyID::Cash
                                                      : MyServices::CurrencyID::Unknown;
}

// Order and duplicates are kept, so result i belongs to entity i.
std::vector<MyServices::BoosterType>
ConvertHelper::ToBoostersTypes(const std::vector<Data::BoosterEntity>& entities) {
    std::vector<MyServices::BoosterType> types;
    types.reserve(entities.size());
    for (const auto& entity : entities)
        types.push_back(entity.boosterType);
    return types;
}

} // namespace Helpers
