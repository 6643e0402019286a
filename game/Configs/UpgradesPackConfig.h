#pragma once
#include "MyServices/Upgrade/UpgradeCalculationType.h"
#include "MyServices/Upgrade/UpgradeType.h"
#include "MyServices/Upgrade/UpgradeValueType.h"
#include "engine/json/Fields.h"

#include <vector>

namespace Configs {

// One growth curve of an upgrade: which value it gives and how it grows with the level.
struct UpgradeCalculationData {
    MyServices::UpgradeValueType upgradeValueType = MyServices::UpgradeValueType::Unknown;
    MyServices::UpgradeCalculationType calculationType = MyServices::UpgradeCalculationType::Unknown;
    float initValue = 0.f;
    float rate = 0.f;
    // Increases per level, used by EachStepIncreaseBy only.
    std::vector<float> steps;
};

template <class V> void Visit(V& v, UpgradeCalculationData& r) {
    v("upgradeValueType", r.upgradeValueType);
    v("calculationType", r.calculationType);
    v("initValue", r.initValue);
    v("rate", r.rate);
    v("steps", r.steps, engine::json::Optional);
}

struct UpgradeConfig {
    MyServices::UpgradeType upgradeType = MyServices::UpgradeType::Unknown;
    // Number of purchasable steps; stored levels run from 1 to maxLevel + 1.
    int maxLevel = 0;
    std::vector<UpgradeCalculationData> calculationDatas;

    const UpgradeCalculationData* GetCalculationData(MyServices::UpgradeValueType valueType) const {
        for (const auto& data : calculationDatas)
            if (data.upgradeValueType == valueType)
                return &data;
        return nullptr;
    }
};

template <class V> void Visit(V& v, UpgradeConfig& r) {
    v("upgradeType", r.upgradeType);
    v("maxLevel", r.maxLevel);
    v("calculationDatas", r.calculationDatas);
}

// The upgrade table of one aircraft or booster.
struct UpgradesPackConfig {
    std::vector<UpgradeConfig> upgradeConfigs;

    const UpgradeConfig* GetUpgradeConfig(MyServices::UpgradeType type) const {
        for (const auto& config : upgradeConfigs)
            if (config.upgradeType == type)
                return &config;
        return nullptr;
    }
};

template <class V> void Visit(V& v, UpgradesPackConfig& r) {
    v("upgradeConfigs", r.upgradeConfigs);
}

} // namespace Configs
