/*
 * Carries one shell from launch to impact: the gun names the shooter, then Init stores the damage
 * and gives the body a single push, and the physics trigger decides the rest. Contacts with the
 * shooter or with anything that is not a breakable piece leave the round flying.
 */
#include "GameplayCore/Vehicles/Guns/ShipToShipRound.h"

#include "GameplayCore/Ammo/ExplosionHelper.h"
#include "GameplayCore/Destruction/DestroyablePiece.h"
#include "GameplayCore/Vehicles/Vehicle.h"
#include "GameplayCore/Vehicles/VehicleBodyPart.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace GameplayCore {

void ShipToShipRound::Awake() {
    _rb = GetComponent<engine::Rigidbody>();
}

void ShipToShipRound::SetShooter(Vehicle* shooter) {
    _shooter = engine::Ref<Vehicle>(shooter);
}

void ShipToShipRound::Init(float roundDamage, engine::Vec3 force, float lifetime) {
    _damage = roundDamage;
    if (!_rb)
        _rb = GetComponent<engine::Rigidbody>();
    // VelocityChange ignores the body's mass, so `force` is in effect the launch velocity.
    if (_rb)
        _rb->AddForce(force, engine::ForceMode::VelocityChange);
    if (lifetime > 0.f)
        engine().Destroy(&gameObject(), lifetime);
}

void ShipToShipRound::OnTriggerEnter(engine::Collider& other) {
    // One round can enter several colliders before it is removed; the flag lets only the first
    // breakable piece count.
    if (_exploded || IsDestroying())
        return;
    engine::GameObject& hit = other.gameObject();
    if (Vehicle* shooter = _shooter.Get(); shooter && hit.transform().IsChildOf(&shooter->transform()))
        return;
    auto* piece = hit.GetComponent<DestroyablePiece>();
    if (piece) {
        _exploded = true;
        ExplosionHelper::SimulateExplosion(transform().Position(), kExplosionForce, kExplosionTorque,
                                           kExplosionRadius, false);
        if (_rb)
            _rb->SetIsKinematic(true);
        engine().Destroy(&gameObject());
    }
    // The cast gives null for no piece and for pieces that are not vehicle parts, so those cost no
    // vehicle health.
    if (auto* part = dynamic_cast<VehicleBodyPart*>(piece))
        if (Vehicle* target = part->GetVehicle())
            target->TakeDamage(_damage);
}

} // namespace GameplayCore
