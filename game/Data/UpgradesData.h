/*
 * Stores the level reached for upgrade types and looks an entry up by type. The result points into
 * the list, so it should not be kept across a change in the list's size.
 */
#pragma once
#include "MyServices/Upgrade/UpgradeType.h"

#include <vector>

namespace Data {

struct UpgradeEntity {
    MyServices::UpgradeType upgradeType = MyServices::UpgradeType::Unknown;
    // 1 = not upgraded yet; the highest stored level is the configured maxLevel + 1.
    int upgradeLevel = 1;
};

template <class V> void Visit(V& v, UpgradeEntity& r) {
    v("upgradeType", r.upgradeType);
    v("upgradeLevel", r.upgradeLevel);
}

struct UpgradesData {
    std::vector<UpgradeEntity> upgradeEntities;

    // A type without an entry gives nullptr rather than level 1, so callers have to handle that
    // case themselves.
    UpgradeEntity* GetUpgradeEntity(MyServices::UpgradeType type) {
        for (auto& entity : upgradeEntities)
            if (entity.upgradeType == type)
                return &entity;
        return nullptr;
    }
    const UpgradeEntity* GetUpgradeEntity(MyServices::UpgradeType type) const {
        return const_cast<UpgradesData*>(this)->GetUpgradeEntity(type);
    }
};

template <class V> void Visit(V& v, UpgradesData& r) {
    v("upgradeEntities", r.upgradeEntities);
}

} // namespace Data
