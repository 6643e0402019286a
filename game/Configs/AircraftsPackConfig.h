#pragma once
#include "Configs/AircraftConfig.h"
#include "engine/json/Fields.h"

#include <memory>
#include <vector>

namespace Configs {

struct AircraftsPackConfig {
    // In display order.
    std::vector<std::unique_ptr<AircraftConfig>> aircraftsConfigs;
    // The aircraft that is active in a new game, named by its aircraft type.
    engine::json::AssetRef<AircraftConfig> firstAircraft;

    int Count() const { return static_cast<int>(aircraftsConfigs.size()); }
    const AircraftConfig* GetAircraftConfig(GameplayCore::AircraftType type) const {
        const int index = GetAircraftConfigIndex(type);
        return index < 0 ? nullptr : aircraftsConfigs[static_cast<std::size_t>(index)].get();
    }
    // -1 when the type is not configured.
    int GetAircraftConfigIndex(GameplayCore::AircraftType type) const {
        for (std::size_t i = 0; i < aircraftsConfigs.size(); ++i)
            if (aircraftsConfigs[i] && aircraftsConfigs[i]->aircraftType == type)
                return static_cast<int>(i);
        return -1;
    }
};

template <class V> void Visit(V& v, AircraftsPackConfig& r) {
    v("aircraftsConfigs", r.aircraftsConfigs);
    v("firstAircraft", r.firstAircraft);
}

} // namespace Configs
