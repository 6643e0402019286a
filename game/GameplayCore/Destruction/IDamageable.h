#pragma once

namespace engine {
class Transform;
}

namespace GameplayCore {

// Anything that takes damage: the player's aircraft and the vehicles.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    // Where enemies aim; null for a damageable without a body worth aiming at.
    virtual engine::Transform* Body() const = 0;
    virtual void TakeDamage(float amount) = 0;
};

} // namespace GameplayCore
