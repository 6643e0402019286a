/*
 * Names the kinds of vehicle module and pairs each with its text, so that a scene can list
 * optional modules by name. The vehicle set-up turns those texts into values through the enum
 * table, which makes the spelling there part of the scene format.
 */
#pragma once
#include "engine/json/Enum.h"

namespace GameplayCore {

// The tag by which a vehicle's list of optional modules names its modules.
enum class VehicleModuleType : int {
    // Negative, apart from the other tags; the health module reports it.
    Permanent = -1,
    AntiAir = 0,
    Movement = 1,
    Ship_DeathFromCenter = 2,
    Ship_DeathAllAtOnce = 3,
    AntiShipGun = 4,
    Submarine_Sinking = 5,
};

// A new tag needs its row here, or its name can't be looked up.
constexpr auto EnumNames(VehicleModuleType) {
    return engine::json::MakeEnumTable<VehicleModuleType>(
        "VehicleModuleType", {
                                 {VehicleModuleType::Permanent, "Permanent"},
                                 {VehicleModuleType::AntiAir, "AntiAir"},
                                 {VehicleModuleType::Movement, "Movement"},
                                 {VehicleModuleType::Ship_DeathFromCenter, "Ship_DeathFromCenter"},
                                 {VehicleModuleType::Ship_DeathAllAtOnce, "Ship_DeathAllAtOnce"},
                                 {VehicleModuleType::AntiShipGun, "AntiShipGun"},
                                 {VehicleModuleType::Submarine_Sinking, "Submarine_Sinking"},
                             });
}

} // namespace GameplayCore
