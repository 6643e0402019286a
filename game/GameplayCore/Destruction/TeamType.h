/*
 * Names the two fighting sides, plus Unknown, and gives JSON and log messages a string for each
 * value.
 */
#pragma once
#include "engine/json/Enum.h"

namespace GameplayCore {

// The side an object fights on.
enum class TeamType : int { Unknown = -1, Ally = 0, Enemy = 1 };

// Only the argument's type matters here; a new side needs a row in this table too.
constexpr auto EnumNames(TeamType) {
    return engine::json::MakeEnumTable<TeamType>("TeamType", {
                                                                 {TeamType::Unknown, "Unknown"},
                                                                 {TeamType::Ally, "Ally"},
                                                                 {TeamType::Enemy, "Enemy"},
                                                             });
}

} // namespace GameplayCore
