/*
 * Gives vehicle configurations a fixed set of enemy classes that JSON can hold by name. The enum
 * sets the numbers, and the name table built by EnumNames pairs each of them with a string, so the
 * two lists have to change together.
 */
#pragma once
#include "engine/json/Enum.h"

namespace GameplayCore {

// A label on vehicle configurations: which class of enemy a vehicle is.
enum class EnemyType : int {
    Unknown = -1,
    ShipSmall = 0,
    ShipMedium = 1,
    ShipLarge = 2,
    Helicopter = 3,
    SubmarineSmall = 4,
    SubmarineLarge = 5
};

// The argument's value is not read: its type alone picks this overload, so each enum can have its
// own EnumNames.
constexpr auto EnumNames(EnemyType) {
    return engine::json::MakeEnumTable<EnemyType>("EnemyType",
                                                  {
                                                      {EnemyType::Unknown, "Unknown"},
                                                      {EnemyType::ShipSmall, "ShipSmall"},
                                                      {EnemyType::ShipMedium, "ShipMedium"},
                                                      {EnemyType::ShipLarge, "ShipLarge"},
                                                      {EnemyType::Helicopter, "Helicopter"},
                                                      {EnemyType::SubmarineSmall, "SubmarineSmall"},
                                                      {EnemyType::SubmarineLarge, "SubmarineLarge"},
                                                  });
}

} // namespace GameplayCore
