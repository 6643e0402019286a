/*
 * Describes the base units of the game as plain records and finds a unit's record by its type. The
 * Visit templates hand each field to a visitor together with its key, so a new field needs a line
 * there as well.
 */
#pragma once
#include "GameplayCore/Base/BaseUnitType.h"

#include <string>
#include <vector>

namespace Configs {

struct BaseUnitConfig {
    GameplayCore::BaseUnitType unitType = GameplayCore::BaseUnitType::Unknown;
    std::string title;
    // Displayed rank (rank index + 1) needed to build.
    int requiredRank = 0;
    // In gems, paid in instalments.
    float buildPrice = 0.f;
    float xpPerMinute = 0.f;
    // Most experience the unit stores.
    float xpCapacity = 0.f;

    // A unit earning 30 per minute yields 0.5 per second.
    float XpPerSec() const { return xpPerMinute / 60.f; }
};

template <class V> void Visit(V& v, BaseUnitConfig& r) {
    v("unitType", r.unitType);
    v("title", r.title);
    v("requiredRank", r.requiredRank);
    v("buildPrice", r.buildPrice);
    v("xpPerMinute", r.xpPerMinute);
    v("xpCapacity", r.xpCapacity);
}

struct BaseUnitsPackConfig {
    std::vector<BaseUnitConfig> unitConfigs;
    // A fraction despite its name: 0.25 pays a quarter of buildPrice per step. Validation accepts
    // values above 0 and up to 1.
    float buildingPriceIterationPercentage = 0.f;

    // Returns the first match or null. The pointer refers into unitConfigs, so changing that
    // vector can invalidate it.
    const BaseUnitConfig* GetUnitConfig(GameplayCore::BaseUnitType type) const {
        for (const auto& config : unitConfigs)
            if (config.unitType == type)
                return &config;
        return nullptr;
    }
};

template <class V> void Visit(V& v, BaseUnitsPackConfig& r) {
    v("unitConfigs", r.unitConfigs);
    v("buildingPriceIterationPercentage", r.buildingPriceIterationPercentage);
}

} // namespace Configs
