/*
 * Defines the kinds of surface that impact effects are chosen by, with a table that ties each
 * value to its text for the JSON code.
 */
#pragma once
#include "engine/json/Enum.h"

namespace GameplayCore {

// What a falling piece lands on; picks the impact effect.
enum class SurfaceType : int { Unknown = -1, Water = 0, Metal = 1, Stone = 2 };

// The argument's value is not used; its type alone picks this overload. A new enumerator needs its
// own row here.
constexpr auto EnumNames(SurfaceType) {
    return engine::json::MakeEnumTable<SurfaceType>("SurfaceType", {
                                                                       {SurfaceType::Unknown, "Unknown"},
                                                                       {SurfaceType::Water, "Water"},
                                                                       {SurfaceType::Metal, "Metal"},
                                                                       {SurfaceType::Stone, "Stone"},
                                                                   });
}

} // namespace GameplayCore
