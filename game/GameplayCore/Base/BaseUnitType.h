/*
 * Names the home-base units and maps each value to the text used for it in data, such as the
 * unitType parameter of the "BaseUnit" template.
 */
#pragma once
#include "engine/json/Enum.h"

namespace GameplayCore {

// The home-base units. Stored in the save file.
enum class BaseUnitType : int {
    // Saved games depend on these entries, so give a new unit an unused number and leave the
    // existing numbers and names as they are.
    Unknown = -1,
    Radar = 0,
    AntiAir = 1,
    ShootingRange = 2,
    Airport = 3,
    Fuel = 4
};

// A new unit needs a row here too, or its name cannot be turned into a value.
constexpr auto EnumNames(BaseUnitType) {
    return engine::json::MakeEnumTable<BaseUnitType>("BaseUnitType",
                                                     {
                                                         {BaseUnitType::Unknown, "Unknown"},
                                                         {BaseUnitType::Radar, "Radar"},
                                                         {BaseUnitType::AntiAir, "AntiAir"},
                                                         {BaseUnitType::ShootingRange, "ShootingRange"},
                                                         {BaseUnitType::Airport, "Airport"},
                                                         {BaseUnitType::Fuel, "Fuel"},
                                                     });
}

} // namespace GameplayCore
