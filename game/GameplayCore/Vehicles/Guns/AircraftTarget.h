#pragma once
#include "engine/math/Math.h"

namespace engine {
class Engine;
}

namespace GameplayCore {

class Aircraft;

// What the anti-air guns need of the player's aircraft, in one place.
struct AircraftTarget {
    static Aircraft* Find(engine::Engine& engine);
    static engine::Vec3 BodyPosition(const Aircraft& aircraft);
    // How far the aircraft covers in `seconds` when it only circles on its own.
    static float IdleOrbitDistance(const Aircraft& aircraft, float seconds);
    static void TakeDamage(Aircraft& aircraft, float amount);
};

} // namespace GameplayCore
