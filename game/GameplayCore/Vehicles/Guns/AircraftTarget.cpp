/*
 * Lets the guns work with an IDamageable without knowing its concrete class: each helper casts to
 * what it needs and falls back to a neutral result when the cast fails. Callers get the target
 * from Find, which may return null, and must check it, since the other helpers take references.
 */
#include "GameplayCore/Vehicles/Guns/AircraftTarget.h"

#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftCamera.h"
#include "GameplayCore/Destruction/IDamageable.h"
#include "GameplayCore/Level/LevelManager.h"
#include "engine/core/Engine.h"

namespace GameplayCore {

IDamageable* AircraftTarget::Find(engine::Engine& engine) {
    // The level's own aircraft comes first; the scene search serves when there is no level or it
    // has none yet.
    if (auto* level = engine.FindObjectOfType<LevelManager>(); level && level->LocalAircraft())
        return level->LocalAircraft();
    return engine.FindObjectOfType<Aircraft>();
}

engine::Vec3 AircraftTarget::BodyPosition(const IDamageable& aircraft) {
    if (engine::Transform* body = aircraft.Body())
        return body->Position();
    // IDamageable is cast across to Component to reach a transform; a target that is neither gives
    // the origin.
    const auto* component = dynamic_cast<const engine::Component*>(&aircraft);
    return component ? component->transform().Position() : engine::Vec3(0.f);
}

float AircraftTarget::IdleOrbitDistance(const IDamageable& aircraft, float seconds) {
    const auto* player = dynamic_cast<const Aircraft*>(&aircraft);
    const auto* camera = player ? player->FindModule<AircraftCamera>() : nullptr;
    // Zero means no lead: the target is no Aircraft or has no camera module.
    return camera ? camera->CalculateIdleOrbitDistance(seconds) : 0.f;
}

void AircraftTarget::TakeDamage(IDamageable& aircraft, float amount) {
    aircraft.TakeDamage(amount);
}

void AircraftTarget::ReportIncomingFire(IDamageable& aircraft, engine::Vec3 from) {
    if (auto* player = dynamic_cast<Aircraft*>(&aircraft))
        player->onIncomingFire.Invoke(from);
}

engine::GameObject* AircraftTarget::ObjectOf(IDamageable& aircraft) {
    auto* component = dynamic_cast<engine::Component*>(&aircraft);
    return component ? &component->gameObject() : nullptr;
}

} // namespace GameplayCore
