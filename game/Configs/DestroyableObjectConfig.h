#pragma once
#include "Configs/CurrencyPair.h"
#include "engine/json/Fields.h"

#include <string>
#include <vector>

namespace Configs {

// One kind of destroyable target: what it pays and the icon the win screen shows for it. An asset that
// scene files name by its id; objects that share one asset are tallied together.
struct DestroyableObjectConfig {
    virtual ~DestroyableObjectConfig() = default;

    std::string id;
    // Name of the icon shown on the win screen for destroyed objects of this kind.
    std::string uiIconSprite;
    std::vector<CurrencyPair> currencyRewards;

    // First pair of that currency, or null.
    const CurrencyPair* GetCurrencyPair(MyServices::CurrencyID currencyID) const {
        for (const auto& pair : currencyRewards)
            if (pair.currencyID == currencyID)
                return &pair;
        return nullptr;
    }
};

template <class V> void Visit(V& v, DestroyableObjectConfig& r) {
    v("id", r.id);
    v("uiIconSprite", r.uiIconSprite);
    v("currencyRewards", r.currencyRewards);
}

struct SoldierConfig : DestroyableObjectConfig {};
template <class V> void Visit(V& v, SoldierConfig& r) {
    Visit(v, static_cast<DestroyableObjectConfig&>(r));
}

struct BuildingConfig : DestroyableObjectConfig {};
template <class V> void Visit(V& v, BuildingConfig& r) {
    Visit(v, static_cast<DestroyableObjectConfig&>(r));
}

inline std::string AssetId(const DestroyableObjectConfig& config) {
    return config.id;
}
// Kinds: SoldierConfig, BuildingConfig and the vehicle configurations.
const engine::json::Polymorphic<DestroyableObjectConfig>& PolymorphicTypes(DestroyableObjectConfig*);

} // namespace Configs
