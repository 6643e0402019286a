#pragma once
#include "Data/UpgradesData.h"
#include "MyServices/Boosters/BoosterType.h"

#include <vector>

namespace Data {

struct BoosterEntity {
    MyServices::BoosterType boosterType = MyServices::BoosterType::Unknown;
    // Spelled "upgradeData" in the file, unlike an aircraft's "upgradesData".
    UpgradesData upgradeData;
    // 0-based booster slot, or -1 when the booster is in no slot.
    int activeSlot = -1;
};

template <class V> void Visit(V& v, BoosterEntity& r) {
    v("boosterType", r.boosterType);
    v("upgradeData", r.upgradeData);
    v("activeSlot", r.activeSlot);
}

struct BoostersData {
    std::vector<BoosterEntity> boosterEntities;

    BoosterEntity* GetBooster(MyServices::BoosterType type) {
        for (auto& booster : boosterEntities)
            if (booster.boosterType == type)
                return &booster;
        return nullptr;
    }
    const BoosterEntity* GetBooster(MyServices::BoosterType type) const {
        return const_cast<BoostersData*>(this)->GetBooster(type);
    }
    // The boosters sitting in a slot, in list order.
    std::vector<BoosterEntity*> GetActiveBoosters() {
        std::vector<BoosterEntity*> active;
        for (auto& booster : boosterEntities)
            if (booster.activeSlot >= 0)
                active.push_back(&booster);
        return active;
    }
    std::vector<const BoosterEntity*> GetActiveBoosters() const {
        std::vector<const BoosterEntity*> active;
        for (const auto& booster : boosterEntities)
            if (booster.activeSlot >= 0)
                active.push_back(&booster);
        return active;
    }
};

template <class V> void Visit(V& v, BoostersData& r) {
    v("boosterEntities", r.boosterEntities);
}

} // namespace Data
