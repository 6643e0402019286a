#pragma once

namespace engine {
class Engine;
class ParticleSystem;
class GameObject;
} // namespace engine

namespace GameplayCore {

// The effects, rounds and debris the vehicles spawn at run time: "ShipFire", "ShipExplosion", "ShipDebris",
// "AntiAirRound", "AntiAirMuzzleFlash", "ShipGunRound", "ShipGunMuzzleFlash", "ShipGunImpact", "ShipSplash".
struct VehicleEffectTemplates {
    static void Register(engine::Engine& engine);
    // Effects a vehicle carries from the start and plays when it dies.
    static engine::ParticleSystem* AddFire(engine::GameObject& parent, float scale);
    static engine::ParticleSystem* AddExplosion(engine::GameObject& parent, float scale);
    // White water around a surfaced submarine (playing from the start).
    static engine::ParticleSystem* AddWake(engine::GameObject& parent);
};

} // namespace GameplayCore
