#pragma once
#include "engine/math/Math.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace GameplayCore {

class IDamageable;

// What the anti-air guns need of the player's aircraft, in one place.
struct AircraftTarget {
    static IDamageable* Find(engine::Engine& engine);
    static engine::Vec3 BodyPosition(const IDamageable& aircraft);
    // How far the aircraft covers in `seconds` when it only circles on its own.
    static float IdleOrbitDistance(const IDamageable& aircraft, float seconds);
    static void TakeDamage(IDamageable& aircraft, float amount);
    // Tells the player's aircraft that a round is on its way from `from` (its warning listens).
    static void ReportIncomingFire(IDamageable& aircraft, engine::Vec3 from);
    // The scene object the aircraft is (its routines run there).
    static engine::GameObject* ObjectOf(IDamageable& aircraft);
};

} // namespace GameplayCore
