#pragma once
#include "GameplayCore/Base/BaseUnitType.h"

#include <vector>

namespace Data {

struct BaseUnitData {
    GameplayCore::BaseUnitType unitType = GameplayCore::BaseUnitType::Unknown;
    bool unlocked = false;
    // Experience waiting to be collected.
    float currentXp = 0.f;
    // Gems paid so far towards building the unit; positive infinity once it is built.
    float currencyAmount = 0.f;
};

template <class V> void Visit(V& v, BaseUnitData& r) {
    v("unitType", r.unitType);
    v("unlocked", r.unlocked);
    v("currentXp", r.currentXp);
    v("currencyAmount", r.currencyAmount);
}

struct BaseUnitsPackData {
    std::vector<BaseUnitData> baseUnitDatas;

    BaseUnitData* GetBaseUnitData(GameplayCore::BaseUnitType type) {
        for (auto& unit : baseUnitDatas)
            if (unit.unitType == type)
                return &unit;
        return nullptr;
    }
    const BaseUnitData* GetBaseUnitData(GameplayCore::BaseUnitType type) const {
        return const_cast<BaseUnitsPackData*>(this)->GetBaseUnitData(type);
    }
};

template <class V> void Visit(V& v, BaseUnitsPackData& r) {
    v("baseUnitDatas", r.baseUnitDatas);
}

} // namespace Data
