#pragma once
#include "engine/math/Math.h"

#include <optional>

namespace GameplayCore {

class Vehicle;

// What the ship-to-ship guns ask of the level's battle manager, in one place.
struct BattleTargets {
    // A point on a living mandatory target of another team, or nothing when none is left.
    static std::optional<engine::Vec3> ChooseTarget(const Vehicle& shooter);
    // The damage of one salvo of `shooter`.
    static float CalculateDamage(const Vehicle& shooter);
};

} // namespace GameplayCore
