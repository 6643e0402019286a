#pragma once
#include "engine/math/Curve.h"
#include "engine/math/Math.h"

namespace engine {
class Collider;
}

namespace GameplayCore {

class BaseAmmo;

// Explosions: damage to vehicles by distance on the ammunition's damage curve, and an outward, upward
// push with a random spin for every destroyable piece in the radius.
class ExplosionHelper {
public:
    // The ammunition's explosion at `center`; `col` is the collider hit directly, or null (a fuse).
    static void OnAmmoImpact(engine::Collider* col, engine::Vec3 center, BaseAmmo* baseAmmo, bool dealDamage);
    // Pushes pieces without damage: force and spin fall linearly from the maximum at the epicentre to 0
    // at the radius (ship rounds, sinking ships).
    static void SimulateExplosion(engine::Vec3 epicenter, float maxForce, float maxTorque, float radius,
                                  bool checkForInvToShipGuns);

    // Distance over radius, clamped to 0..1; 0 for a radius of 0.
    static float DistanceFraction(engine::Vec3 explosionCenter, engine::Vec3 impactPoint, float radius);
    static float CalculateDamage(engine::Vec3 explosionCenter, engine::Vec3 impactPoint, float radius,
                                 const engine::Curve& damageCurve);
    // Horizontal along the outward direction, upwards by 30-50 % of the magnitude.
    static engine::Vec3 CalculateVelocity(engine::Vec3 explosionCenter, engine::Vec3 impactPoint,
                                          float radius, engine::Vec2 forceBounds);
    static engine::Vec3 CalculateTorque(engine::Vec3 explosionCenter, engine::Vec3 impactPoint, float radius,
                                        engine::Vec2 forceBounds);

    // Whether touching `other` sets ammunition off: not another round, and not a bare trigger volume
    // (the play-area bounds) that holds nothing to destroy.
    static bool CanDetonate(const engine::Collider& other);
};

} // namespace GameplayCore
