#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Rigidbody;
}

namespace GameplayCore {

class Vehicle;

// A ballistic ship-gun round. It explodes against the first breakable piece it enters, damages the
// vehicle of a vehicle part it enters, and is removed after its lifetime when it hits nothing.
class ShipToShipRound : public engine::Component {
public:
    static constexpr float kExplosionForce = 5.f;
    static constexpr float kExplosionTorque = 3.f;
    static constexpr float kExplosionRadius = 3.f;

    void Awake() override;
    // `lifetime` seconds; 0 or less keeps the round until it hits something.
    void Init(float roundDamage, engine::Vec3 force, float lifetime);
    // The ship that fired: its own pieces are where the round starts from, not what it aims at.
    void SetShooter(Vehicle* shooter);
    float Damage() const { return _damage; }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Rigidbody* _rb = nullptr;
    engine::Ref<Vehicle> _shooter;
    float _damage = 0.f;
    bool _exploded = false;
};

} // namespace GameplayCore
