/*
 * Numbers the aircraft kinds and gives the JSON layer a table that pairs each number with its
 * text.
 */
#pragma once
#include "engine/json/Enum.h"

namespace GameplayCore {

// The aircraft kinds: three flyable ones, then three menu placeholders. Stored in the save file.
enum class AircraftType : int {
    // The numbers are written out, so reordering these lines changes nothing. Saves depend on
    // them: keep an existing kind's number and text, and give a new kind an unused number.
    Unknown = -1,
    DropDrone = 0,
    Bayraktar = 1,
    Apache = 2,
    FakeHeli = 3,
    FakeJet = 4,
    FakeBomber = 5
};

// The argument only selects the overload by type; its value is ignored.
constexpr auto EnumNames(AircraftType) {
    return engine::json::MakeEnumTable<AircraftType>("AircraftType",
                                                     {
                                                         {AircraftType::Unknown, "Unknown"},
                                                         {AircraftType::DropDrone, "DropDrone"},
                                                         {AircraftType::Bayraktar, "Bayraktar"},
                                                         {AircraftType::Apache, "Apache"},
                                                         {AircraftType::FakeHeli, "FakeHeli"},
                                                         {AircraftType::FakeJet, "FakeJet"},
                                                         {AircraftType::FakeBomber, "FakeBomber"},
                                                     });
}

} // namespace GameplayCore
