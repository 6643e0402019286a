/*
 * Plays a ship's death as a coroutine started by the vehicle's Destroyed event. After the first
 * explosions and one pause, the middle fire goes off and the blend starts; then each further pause
 * lights one fire on either side.
 */
#include "GameplayCore/Vehicles/Deaths/ShipDeathDefault.h"

#include "GameplayCore/Ammo/ExplosionHelper.h"
#include "GameplayCore/Vehicles/Deaths/DeathEffects.h"
#include "GameplayCore/Vehicles/Deaths/ShipDeathRefs.h"
#include "GameplayCore/Vehicles/Vehicle.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace GameplayCore {

void ShipDeathDefault::Init() {
    _refs = vehicle->gameObject().GetComponentInChildren<ShipDeathDefaultRefs>(true);
    vehicle->Destroyed.AddListener([this] {
        if (_refs)
            engine::StartCoroutine(vehicle->gameObject(), Die());
    });
    VehicleModule::Init();
}

engine::Routine ShipDeathDefault::Die() {
    DeathEffects::PlayAll(_refs->onDeathExplosions);
    DeathEffects::StartDebris(vehicle->gameObject(), *_refs);
    co_await engine::WaitForSeconds{kPause};
    DeathEffects::SetDestroyTrigger(_refs->bodyAnimator);
    const int fires = static_cast<int>(_refs->afterDeathFires.size());
    // Five fires start at index 2, then light 3 and 1, then 4 and 0. Four also start at 2, but the
    // last step finds no index 4 and lights only 0.
    const int center = CenterIndex(fires);
    Explode(center);
    // Five fires give 0.3 * 2 + 2 = 2.6 seconds, so the blend ends about two seconds after the
    // last fire.
    DeathEffects::BlendToDestroyed(vehicle->MeshRenderers(), BlendDuration(fires));
    for (int i = 1; i <= center; ++i) {
        co_await engine::WaitForSeconds{kPause};
        Explode(center + i);
        Explode(center - i);
    }
}

void ShipDeathDefault::Explode(int index) {
    // The size is cast to int so that a negative index is not compared as a huge unsigned number.
    if (!_refs || index < 0 || index >= static_cast<int>(_refs->afterDeathFires.size()))
        return;
    engine::ParticleSystem* fire = _refs->afterDeathFires[static_cast<size_t>(index)];
    if (!fire)
        return;
    fire->Play(true);
    ExplosionHelper::SimulateExplosion(fire->transform().Position(), kExplosionForce, kExplosionTorque,
                                       kExplosionRadius, false);
}

} // namespace GameplayCore
