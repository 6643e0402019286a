#pragma once
#include "MyServices/Store/StoreCategoryType.h"
#include "engine/json/Fields.h"

#include <memory>
#include <string>
#include <vector>

namespace Configs {

// An item of the skin and hat store; the kinds add what they put on the aircraft.
struct AbstractStoreItemConfig {
    virtual ~AbstractStoreItemConfig() = default;

    std::string id;
    std::string icon;
    // Rewarded advertisements that unlock the item.
    int adsRequired = 0;
    int cost = 0;
};

template <class V> void Visit(V& v, AbstractStoreItemConfig& r) {
    v("id", r.id);
    v("icon", r.icon);
    v("adsRequired", r.adsRequired);
    v("cost", r.cost);
}

struct HatStoreItemConfig : AbstractStoreItemConfig {
    // Name of the hat's object template.
    std::string hatPrefab;
};

template <class V> void Visit(V& v, HatStoreItemConfig& r) {
    Visit(v, static_cast<AbstractStoreItemConfig&>(r));
    v("hatPrefab", r.hatPrefab);
}

struct SkinStoreItemConfig : AbstractStoreItemConfig {
    // Name of the skin's texture.
    std::string texture2D;
};

template <class V> void Visit(V& v, SkinStoreItemConfig& r) {
    Visit(v, static_cast<AbstractStoreItemConfig&>(r));
    v("texture2D", r.texture2D);
}

// Kinds: HatStoreItemConfig, SkinStoreItemConfig.
const engine::json::Polymorphic<AbstractStoreItemConfig>& PolymorphicTypes(AbstractStoreItemConfig*);

struct StoreCategoryConfig {
    MyServices::StoreCategoryType storeCategoryType = MyServices::StoreCategoryType::Unknown;
    std::vector<std::unique_ptr<AbstractStoreItemConfig>> items;
    // Index of the item owned from the start; negative for none.
    int defaultItemIndex = -1;
    std::string title;

    const AbstractStoreItemConfig* GetItemConfig(const std::string& id) const {
        for (const auto& item : items)
            if (item && item->id == id)
                return item.get();
        return nullptr;
    }
};

template <class V> void Visit(V& v, StoreCategoryConfig& r) {
    v("storeCategoryType", r.storeCategoryType);
    v("items", r.items);
    v("defaultItemIndex", r.defaultItemIndex);
    v("title", r.title);
}

struct StoreScreenConfig {
    std::vector<StoreCategoryConfig> categoryConfigs;

    const StoreCategoryConfig* GetCategory(MyServices::StoreCategoryType type) const {
        for (const auto& category : categoryConfigs)
            if (category.storeCategoryType == type)
                return &category;
        return nullptr;
    }
};

template <class V> void Visit(V& v, StoreScreenConfig& r) {
    v("categoryConfigs", r.categoryConfigs);
}

} // namespace Configs
