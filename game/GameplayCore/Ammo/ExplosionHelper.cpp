/*
 * Turns an explosion's centre and radius into damage for vehicles and a push for destroyable
 * pieces. Both kinds of explosion walk the overlapping colliders from nearest to farthest and
 * derive strength from the same distance fraction. Ammunition explosions read their curve and
 * bounds from the round's configuration and also deal damage, while simulated ones only push.
 * Pieces are recognised on the collider's own object, vehicles by searching upwards from such a
 * piece.
 */
#include "GameplayCore/Ammo/ExplosionHelper.h"

#include "Configs/AmmoConfig.h"
#include "GameplayCore/Ammo/BaseAmmo.h"
#include "GameplayCore/Destruction/DestroyablePiece.h"
#include "GameplayCore/Destruction/IDamageable.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <vector>

namespace GameplayCore {
namespace {

constexpr float kTinyDistance = 0.00001f;

// The colliders overlapping the sphere, nearest first by their bounds (equal distances keep the query's
// order).
std::vector<engine::Collider*> SortedOverlaps(engine::Vec3 center, float radius) {
    std::vector<engine::Collider*> colliders = engine::Physics::OverlapSphere(center, radius);
    std::vector<std::pair<float, engine::Collider*>> keyed;
    keyed.reserve(colliders.size());
    for (engine::Collider* c : colliders)
        keyed.emplace_back(glm::length(c->ClosestPointOnBounds(center) - center), c);
    // Only the distance is compared, so equal distances never fall back on pointer values, which
    // would make the order vary between runs.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    colliders.clear();
    for (auto& [distance, c] : keyed)
        colliders.push_back(c);
    return colliders;
}

DestroyablePiece* PieceOf(const engine::Collider& collider) {
    return collider.gameObject().GetComponent<DestroyablePiece>();
}

// The vehicle a piece belongs to: pieces of buildings and soldiers belong to nothing that takes damage.
IDamageable* VehicleOf(const engine::Collider& collider) {
    if (!collider.gameObject().GetComponent<DestroyablePiece>())
        return nullptr;
    return collider.gameObject().GetComponentInParent<IDamageable>();
}

} // namespace

float ExplosionHelper::DistanceFraction(engine::Vec3 explosionCenter, engine::Vec3 impactPoint,
                                        float radius) {
    // Avoids dividing by zero. Otherwise a point 3 away in a radius of 10 gives 0.3, and points
    // beyond the radius stay at 1.
    if (radius == 0.f)
        return 0.f;
    return std::clamp(glm::length(impactPoint - explosionCenter) / radius, 0.f, 1.f);
}

// Returns the bare curve value; OnAmmoImpact multiplies it by the damage modifier and the
// configured maximum.
float ExplosionHelper::CalculateDamage(engine::Vec3 explosionCenter, engine::Vec3 impactPoint, float radius,
                                       const engine::Curve& damageCurve) {
    return damageCurve.Evaluate(DistanceFraction(explosionCenter, impactPoint, radius));
}

engine::Vec3 ExplosionHelper::CalculateVelocity(engine::Vec3 explosionCenter, engine::Vec3 impactPoint,
                                                float radius, engine::Vec2 forceBounds) {
    const float t = DistanceFraction(explosionCenter, impactPoint, radius);
    // x is the strength at the centre and y the strength at the radius: bounds of (10, 2) at a
    // fraction of 0.25 give 10 - 8 * 0.25 = 8.
    const float m = forceBounds.x + (forceBounds.y - forceBounds.x) * t;
    const engine::Vec3 offset = impactPoint - explosionCenter;
    const float distance = glm::length(offset);
    // A point practically at the centre has no usable direction, so it gets no horizontal push,
    // only the upward part.
    const engine::Vec3 dir = distance > kTinyDistance ? offset / distance : engine::Vec3(0.f);
    const float r = engine::Random::Shared().Range(0.3f, 0.5f);
    // The height part of the direction is dropped and the rest is not stretched to make up for it,
    // so a piece straight above is pushed only upwards. With m = 8 the upward part lies between
    // 2.4 and 4.
    return engine::Vec3(dir.x * m, r * m, dir.z * m);
}

engine::Vec3 ExplosionHelper::CalculateTorque(engine::Vec3 explosionCenter, engine::Vec3 impactPoint,
                                              float radius, engine::Vec2 forceBounds) {
    const float t = DistanceFraction(explosionCenter, impactPoint, radius);
    const float m = forceBounds.x + (forceBounds.y - forceBounds.x) * t;
    // The axis is random and the vector's length is at most m, so equal pieces at equal distances
    // still spin differently.
    return engine::Random::Shared().InsideUnitSphere() * m;
}

void ExplosionHelper::OnAmmoImpact(engine::Collider* col, engine::Vec3 center, BaseAmmo* baseAmmo,
                                   bool dealDamage) {
    const Configs::AmmoConfig* config = baseAmmo ? baseAmmo->AmmoConfig() : nullptr;
    if (!config)
        return;
    const AmmoData* data = baseAmmo->AmmoData().get();
    const float damageModifier = data ? data->damageModifier : 1.f;
    // The modified radius serves both the search and the falloff, so a larger radius stretches the
    // curve: 5 with a modifier of 2 makes 10, and a point 5 away then reads the curve at 0.5
    // instead of at its end.
    const float radius = config->explosionRadius * (data ? data->radiusModifier : 1.f);
    const std::vector<engine::Collider*> colliders = SortedOverlaps(center, radius);

    // A vehicle takes damage once per explosion: at full strength when hit directly, otherwise by its
    // nearest part.
    std::vector<IDamageable*> hit;
    if (col) {
        if (IDamageable* vehicle = VehicleOf(*col)) {
            // Recorded here so that the loop below does not damage the same vehicle again through
            // one of its parts; those parts are still pushed.
            hit.push_back(vehicle);
            vehicle->TakeDamage(config->damageCurve.Evaluate(0.f) * damageModifier * config->maxDamage);
        }
    }
    for (engine::Collider* c : colliders) {
        // The list was gathered before any damage or force was applied, and handling an earlier
        // entry may have destroyed this collider.
        if (!c->IsAlive())
            continue;
        DestroyablePiece* piece = PieceOf(*c);
        if (!piece)
            continue;
        const engine::Vec3 p = c->ClosestPoint(center);
        const float d = CalculateDamage(center, p, radius, config->damageCurve);
        const engine::Vec3 impulse = CalculateVelocity(center, p, radius, config->forceBounds);
        const engine::Vec3 torque = CalculateTorque(center, p, radius, config->torqueBounds);
        // Because the list runs from near to far, the first part met decides the vehicle's damage.
        // A curve value of 0.5, a modifier of 1.2 and a maximum of 100 deal 60.
        if (IDamageable* vehicle = VehicleOf(*c);
            vehicle && std::find(hit.begin(), hit.end(), vehicle) == hit.end()) {
            hit.push_back(vehicle);
            vehicle->TakeDamage(d * damageModifier * config->maxDamage);
        }
        piece->ApplyForce(impulse, torque);
    }
    (void)dealDamage;
}

void ExplosionHelper::SimulateExplosion(engine::Vec3 epicenter, float maxForce, float maxTorque, float radius,
                                        bool checkForInvToShipGuns) {
    for (engine::Collider* c : SortedOverlaps(epicenter, radius)) {
        if (!c->IsAlive())
            continue;
        DestroyablePiece* piece = PieceOf(*c);
        if (!piece || (checkForInvToShipGuns && piece->isInvulnerableToShipGuns))
            continue;
        const engine::Vec3 p = c->ClosestPointOnBounds(epicenter);
        // With 0 as the outer bound the strength fades out at the radius: a force of 20 with a
        // radius of 10 is 10 at a distance of 5.
        piece->ApplyForce(CalculateVelocity(epicenter, p, radius, engine::Vec2(maxForce, 0.f)),
                          CalculateTorque(epicenter, p, radius, engine::Vec2(maxTorque, 0.f)));
    }
}

// Rounds are ruled out first, by searching the parents too, so a collider on a child of another
// round does not count. After that any solid collider will do, but a trigger needs a piece on its
// own object.
bool ExplosionHelper::CanDetonate(const engine::Collider& other) {
    if (other.gameObject().GetComponentInParent<BaseAmmo>())
        return false;
    return !other.IsTrigger() || other.gameObject().GetComponent<DestroyablePiece>() != nullptr;
}

} // namespace GameplayCore
