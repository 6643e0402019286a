#pragma once
#include "engine/math/Math.h"

namespace GameplayCore {

// The damage-free explosion of ship rounds and sinking ships: it throws the breakable pieces around
// the epicentre, without the check for pieces that ship guns must not move.
struct RoundExplosion {
    static void Simulate(engine::Vec3 epicenter, float maxForce, float maxTorque, float radius);
};

} // namespace GameplayCore
