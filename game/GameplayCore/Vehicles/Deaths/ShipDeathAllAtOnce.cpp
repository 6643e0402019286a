/*
 * Starts the ship's death when the vehicle reports Destroyed: explosions and debris first, then
 * after 0.3 seconds the animation, all fires and a one-second blend together.
 */
#include "GameplayCore/Vehicles/Deaths/ShipDeathAllAtOnce.h"

#include "GameplayCore/Vehicles/Deaths/DeathEffects.h"
#include "GameplayCore/Vehicles/Deaths/ShipDeathRefs.h"
#include "GameplayCore/Vehicles/Vehicle.h"
#include "engine/core/Engine.h"

namespace GameplayCore {

void ShipDeathAllAtOnce::Init() {
    _refs = vehicle->gameObject().GetComponentInChildren<ShipDeathAllAtOnceRefs>(true);
    // The listener captures this module, so the module must still exist when Destroyed fires.
    // Without refs the death plays nothing.
    vehicle->Destroyed.AddListener([this] {
        if (_refs)
            engine::StartCoroutine(vehicle->gameObject(), Die());
    });
    VehicleModule::Init();
}

engine::Routine ShipDeathAllAtOnce::Die() {
    DeathEffects::PlayAll(_refs->onDeathExplosions);
    DeathEffects::StartDebris(vehicle->gameObject(), *_refs);
    co_await engine::WaitForSeconds{0.3f};
    DeathEffects::SetDestroyTrigger(_refs->bodyAnimator);
    DeathEffects::PlayAll(_refs->afterDeathFires);
    DeathEffects::BlendToDestroyed(vehicle->MeshRenderers(), 1.f);
}

} // namespace GameplayCore
