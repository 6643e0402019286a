/*
 * Records the active item of store categories and the purchase progress of single items, and looks
 * both up. Categories and items live in two separate lists, and a category's activeItemId is not
 * checked against storeItemsData here. Lookups scan linearly, return the first match and give
 * pointers into the lists, which adding or removing entries can invalidate.
 */
#pragma once
#include "MyServices/Store/StoreCategoryType.h"

#include <string>
#include <vector>

namespace Data {

struct StoreCategoryData {
    MyServices::StoreCategoryType storeCategoryType = MyServices::StoreCategoryType::Unknown;
    std::string activeItemId;
};

template <class V> void Visit(V& v, StoreCategoryData& r) {
    v("storeCategoryType", r.storeCategoryType);
    v("activeItemId", r.activeItemId);
}

struct StoreItemData {
    std::string id;
    int adsWatched = 0;
    bool isBoughtWithMoney = false;
};

template <class V> void Visit(V& v, StoreItemData& r) {
    v("id", r.id);
    v("adsWatched", r.adsWatched);
    v("isBoughtWithMoney", r.isBoughtWithMoney);
}

// Skin and hat store state.
struct StoreData {
    std::vector<StoreCategoryData> storeCategoriesData;
    std::vector<StoreItemData> storeItemsData;

    StoreCategoryData* GetStoreCategoryData(MyServices::StoreCategoryType category) {
        for (auto& data : storeCategoriesData)
            if (data.storeCategoryType == category)
                return &data;
        return nullptr;
    }
    const StoreCategoryData* GetStoreCategoryData(MyServices::StoreCategoryType category) const {
        return const_cast<StoreData*>(this)->GetStoreCategoryData(category);
    }
    // The category's active item id; nullptr when the category has no data.
    const std::string* GetStoreCategoryActiveItemId(MyServices::StoreCategoryType category) const {
        // An entry whose id is empty still yields a pointer, so callers can tell it from a
        // category without an entry.
        const auto* data = GetStoreCategoryData(category);
        return data ? &data->activeItemId : nullptr;
    }
    // A nullptr means no record exists for the item, which differs from a record with zero ads
    // watched; nothing is created on lookup.
    StoreItemData* GetStoreItemData(const std::string& id) {
        for (auto& data : storeItemsData)
            if (data.id == id)
                return &data;
        return nullptr;
    }
    const StoreItemData* GetStoreItemData(const std::string& id) const {
        return const_cast<StoreData*>(this)->GetStoreItemData(id);
    }
};

template <class V> void Visit(V& v, StoreData& r) {
    v("storeCategoriesData", r.storeCategoriesData);
    v("storeItemsData", r.storeItemsData);
}

} // namespace Data
