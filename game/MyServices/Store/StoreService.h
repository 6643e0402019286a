#pragma once
#include "Infrastructure/Service.h"
#include "MyServices/Store/StoreCategoryType.h"

namespace Configs {
struct AbstractStoreItemConfig;
}

namespace Data {
struct StoreData;
struct StoreItemData;
} // namespace Data

namespace MyServices {

class StaticDataService;
class ScreensService;
class CurrencyService;

// The cosmetic store's rules: skins and hats unlocked with cash or by watching advertisements, one active
// item per category. Items are named by their configuration; ids link it to the stored state.
//
// A new game has no store records; the first operation builds them from the configuration (and adds
// records for items added to the configuration since the save was written), so no operation works on
// missing state.
class StoreService : public Infrastructure::Service {
public:
    void DeclareOtherServices() override;

    StoreCategoryType CurrentStoreCategory() const { return _currentStoreCategory; }
    void SetCurrentStoreCategory(StoreCategoryType category) { _currentStoreCategory = category; }

    bool IsItemActive(StoreCategoryType category, const Configs::AbstractStoreItemConfig& item);
    void SetCategoryActiveItemId(StoreCategoryType category, const Configs::AbstractStoreItemConfig& item);
    // For the current category when `category` is Unknown.
    void ApplySingleItemConfig(const Configs::AbstractStoreItemConfig& item,
                               StoreCategoryType category = StoreCategoryType::Unknown);
    // One more advertisement watched; on reaching the requirement the item becomes the current
    // category's active item.
    void StoreItemAdWatched(const Configs::AbstractStoreItemConfig& item);
    // The cash itself is the caller's to take.
    void StoreItemBought(const Configs::AbstractStoreItemConfig& item);
    // Priced items unlock by purchase, free ones by advertisements. `adsViewed` receives the count.
    bool IsItemUnlocked(const Configs::AbstractStoreItemConfig& item, int& adsViewed);
    void FullyUnlockItem(const Configs::AbstractStoreItemConfig& item);

    // The store records, built or completed from the configuration on first use.
    Data::StoreData& StoreData();

private:
    Data::StoreItemData& ItemData(const Configs::AbstractStoreItemConfig& item);

    StaticDataService* _dataService = nullptr;
    ScreensService* _screensService = nullptr;
    CurrencyService* _currencyService = nullptr;
    StoreCategoryType _currentStoreCategory = StoreCategoryType::Skin;
};

} // namespace MyServices
