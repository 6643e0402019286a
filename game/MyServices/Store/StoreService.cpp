/*
 * Keeps the store's progress in the player data: which items are bought, how many advertisements
 * were watched, and which item is active in each category. Operations reach the records through
 * StoreData, which first creates or completes them, so DeclareOtherServices must have found the
 * static data service before any of them runs. Unlocking by purchase or advertisements also makes
 * the item active in the current category.
 */
#include "MyServices/Store/StoreService.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Helpers/DataHelper.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Log.h"

namespace MyServices {

void StoreService::DeclareOtherServices() {
    auto& services = Infrastructure::AllServices::Container();
    _dataService = services.Single<StaticDataService>();
    _screensService = services.Single<ScreensService>();
    _currencyService = services.Single<CurrencyService>();
}

Data::StoreData& StoreService::StoreData() {
    auto& holder = *_dataService->GetDataHolder();
    // Built anew on every call, even when nothing is missing, so a caller needing several lookups
    // should keep the returned reference.
    Data::StoreData fresh = Helpers::DataHelper::CreateStoreData();
    if (!holder.storeData) {
        holder.storeData = std::move(fresh);
        return *holder.storeData;
    }
    // Keep what the player has; only add what the configuration gained since.
    Data::StoreData& stored = *holder.storeData;
    // Matching is by category type here and by id for items below. A stored record is never
    // overwritten or removed, even if the configuration no longer has it.
    for (auto& category : fresh.storeCategoriesData)
        if (!stored.GetStoreCategoryData(category.storeCategoryType))
            stored.storeCategoriesData.push_back(std::move(category));
    for (auto& item : fresh.storeItemsData)
        if (!stored.GetStoreItemData(item.id))
            stored.storeItemsData.push_back(std::move(item));
    return stored;
}

Data::StoreItemData& StoreService::ItemData(const Configs::AbstractStoreItemConfig& item) {
    Data::StoreData& store = StoreData();
    if (Data::StoreItemData* data = store.GetStoreItemData(item.id))
        return *data;
    // An item that is in no category of the configuration still gets a record of its own.
    store.storeItemsData.push_back(Data::StoreItemData{item.id, 0, false});
    return store.storeItemsData.back();
}

bool StoreService::IsItemActive(StoreCategoryType category, const Configs::AbstractStoreItemConfig& item) {
    const std::string* active = StoreData().GetStoreCategoryActiveItemId(category);
    // A null pointer means there is no active id to compare, and the item counts as inactive.
    return active && *active == item.id;
}

void StoreService::SetCategoryActiveItemId(StoreCategoryType category,
                                           const Configs::AbstractStoreItemConfig& item) {
    Data::StoreData& store = StoreData();
    if (Data::StoreCategoryData* data = store.GetStoreCategoryData(category)) {
        data->activeItemId = item.id;
        return;
    }
    // Also reached through ApplySingleItemConfig when the current category is itself Unknown; no
    // record is added then.
    if (category == StoreCategoryType::Unknown) {
        engine::Log::Error("Store item {0} cannot be made active in no category", item.id);
        return;
    }
    store.storeCategoriesData.push_back(Data::StoreCategoryData{category, item.id});
}

void StoreService::ApplySingleItemConfig(const Configs::AbstractStoreItemConfig& item,
                                         StoreCategoryType category) {
    SetCategoryActiveItemId(category == StoreCategoryType::Unknown ? _currentStoreCategory : category, item);
}

void StoreService::StoreItemAdWatched(const Configs::AbstractStoreItemConfig& item) {
    Data::StoreItemData& data = ItemData(item);
    data.adsWatched += 1;
    // With adsRequired at 3, the third call brings the count to 3 and activates the item. Further
    // calls keep counting and activate it again.
    if (data.adsWatched >= item.adsRequired)
        SetCategoryActiveItemId(_currentStoreCategory, item);
}

void StoreService::StoreItemBought(const Configs::AbstractStoreItemConfig& item) {
    ItemData(item).isBoughtWithMoney = true;
    SetCategoryActiveItemId(_currentStoreCategory, item);
}

bool StoreService::IsItemUnlocked(const Configs::AbstractStoreItemConfig& item, int& adsViewed) {
    const Data::StoreItemData& data = ItemData(item);
    adsViewed = data.adsWatched;
    // The cost alone picks the rule: a priced item ignores its advertisement count, and a free one
    // ignores the purchase flag. A free item with adsRequired at 0 is unlocked from the start,
    // since 0 >= 0.
    return item.cost != 0 ? data.isBoughtWithMoney : data.adsWatched >= item.adsRequired;
}

void StoreService::FullyUnlockItem(const Configs::AbstractStoreItemConfig& item) {
    Data::StoreItemData& data = ItemData(item);
    // Both records are set so that IsItemUnlocked returns true whichever of its two rules the
    // item's cost selects.
    data.isBoughtWithMoney = true;
    data.adsWatched = item.adsRequired;
    SetCategoryActiveItemId(_currentStoreCategory, item);
}

} // namespace MyServices
