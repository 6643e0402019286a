/*
 * Gives aircraft a health module and a timed death. Die marks the vehicle destroyed first, then
 * runs a coroutine on its object: explosions, the blend and the subclass's hook at once, and the
 * fires after kFiresDelay.
 */
#include "GameplayCore/Vehicles/Air/AirVehicle.h"

#include "GameplayCore/Vehicles/Deaths/DeathEffects.h"
#include "GameplayCore/Vehicles/VehicleHP.h"
#include "engine/core/Engine.h"

namespace GameplayCore {

void AirVehicle::Init() {
    Vehicle::Init();
    // Die blends the renderers gathered here.
    SetMeshRenderers(CollectMeshRenderers());
}

void AirVehicle::RegisterModules() {
    Vehicle::RegisterModules();
    allModules->RegisterSingle(std::make_unique<VehicleHP>(*this));
}

void AirVehicle::Die() {
    MakeDestroyed();
    engine::StartCoroutine(gameObject(), DeathRoutine());
}

engine::Routine AirVehicle::DeathRoutine() {
    DeathEffects::PlayAll(onDeathExplosions);
    DeathEffects::BlendToDestroyed(MeshRenderers(), BlendDuration());
    OnDeathStarted();
    co_await engine::WaitForSeconds{kFiresDelay};
    DeathEffects::PlayAll(afterDeathFires);
}

} // namespace GameplayCore
