/*
 * Holds four lists of vehicle tuning records and finds a record in them by its text id. The four
 * getters all go through FindById, which scans linearly and hands out a pointer into the list, so
 * the pack keeps ownership and has to outlive whoever holds the result. Visit exposes the lists to
 * a visitor by member name.
 */
#pragma once
#include "Configs/AntiAirGunConfig.h"
#include "Configs/ShipMovementConfig.h"
#include "Configs/ShipToShipGunConfig.h"
#include "Configs/SubmarineSinkingConfig.h"
#include "engine/json/Fields.h"

#include <string_view>
#include <vector>

namespace Configs {

// The tuning the vehicles' modules read, each an asset that level scenes name by id. The vehicle
// classes themselves (VehicleConfig and its kinds) are destroyable-object configurations.
struct VehiclesPackConfig {
    std::vector<ShipMovementConfig> shipMovementConfigs;
    std::vector<AntiAirGunConfig> antiAirGunConfigs;
    std::vector<ShipToShipGunConfig> shipToShipGunConfigs;
    std::vector<SubmarineSinkingConfig> submarineSinkingConfigs;

    // Works for any record type with an id comparable to a string_view. With duplicate ids the
    // first entry wins, and an unknown id gives nullptr, which callers must check. Growing or
    // replacing the list invalidates pointers returned earlier.
    template <class T> static const T* FindById(const std::vector<T>& list, std::string_view id) {
        for (const auto& config : list)
            if (config.id == id)
                return &config;
        return nullptr;
    }
    const ShipMovementConfig* GetShipMovementConfig(std::string_view id) const {
        return FindById(shipMovementConfigs, id);
    }
    const AntiAirGunConfig* GetAntiAirGunConfig(std::string_view id) const {
        return FindById(antiAirGunConfigs, id);
    }
    const ShipToShipGunConfig* GetShipToShipGunConfig(std::string_view id) const {
        return FindById(shipToShipGunConfigs, id);
    }
    const SubmarineSinkingConfig* GetSubmarineSinkingConfig(std::string_view id) const {
        return FindById(submarineSinkingConfigs, id);
    }
};

template <class V> void Visit(V& v, VehiclesPackConfig& r) {
    v("shipMovementConfigs", r.shipMovementConfigs);
    v("antiAirGunConfigs", r.antiAirGunConfigs);
    v("shipToShipGunConfigs", r.shipToShipGunConfigs);
    v("submarineSinkingConfigs", r.submarineSinkingConfigs);
}

} // namespace Configs
