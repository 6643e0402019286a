/*
 * Gives each level goal a fixed integer value and a printable name.
 */
#pragma once
#include "engine/json/Enum.h"

namespace GameplayCore {

// A level's goal. Names appear in log lines.
enum class LevelScenarioType : int { Unknown = -1, DestroyAllEnemies = 0, DefendBase = 1, DestroyBase = 2 };

// The argument only selects this overload by its type; its value is not read. A new goal needs its
// own row here.
constexpr auto EnumNames(LevelScenarioType) {
    return engine::json::MakeEnumTable<LevelScenarioType>(
        "LevelScenarioType", {
                                 {LevelScenarioType::Unknown, "Unknown"},
                                 {LevelScenarioType::DestroyAllEnemies, "DestroyAllEnemies"},
                                 {LevelScenarioType::DefendBase, "DefendBase"},
                                 {LevelScenarioType::DestroyBase, "DestroyBase"},
                             });
}

} // namespace GameplayCore
