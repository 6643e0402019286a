/*
 * Connects a collider to the physics world and answers geometric queries against it. Enabling
 * registers it with the backend, later edits only mark it dirty there, and disabling or destroying
 * unregisters it. Queries bypass the backend: they take the pose from the transform, move into the
 * shape's frame, call the subclass and carry the answer back to world space.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsBackend.h"

#include <limits>

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (_registered && _world)
        _world->Backend().Unregister(*this, false);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger)
        return;
    _isTrigger = trigger;
    // The shape's dimensions are unchanged, so its built scale is left alone.
    if (_registered)
        _world->Backend().MarkDirty(*this);
}

void Collider::SetCenter(Vec3 center) {
    if (_center == center)
        return;
    _center = center;
    // A centred lone collider is a body's shape as it is; an offset one needs a compound: rebuild.
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (!_registered)
        return;
    // NaN equals nothing, so no scale can match the one the shape was built for.
    _builtScale = Vec3(std::numeric_limits<float>::quiet_NaN());
    _world->Backend().MarkDirty(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // A disabled or dying body is passed over and the search goes on upwards, so a higher active
    // one can still be found.
    for (const Transform* t = &transform(); t; t = t->Parent())
        for (const auto& component : t->gameObject().Components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get());
                body && !body->IsDestroying() && body->IsActiveAndEnabled())
                return body;
    return nullptr;
}

Collider::Pose Collider::WorldPose() const {
    return detail::PoseOf(transform(), _center);
}

Bounds Collider::GetBounds() const {
    return BoundsAt(WorldPose());
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    const Pose pose = WorldPose();
    // Only position and rotation are undone; scale goes along as an argument, so lengths stay in
    // world units.
    const Vec3 local = glm::inverse(pose.rotation) * (point - pose.position);
    return pose.position + pose.rotation * LocalClosestPoint(local, pose.scale);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (glm::length(ray.direction) < 0.5f)
        return false;
    const Pose pose = WorldPose();
    const Quat toLocal = glm::inverse(pose.rotation);
    float distance = 0.f;
    Vec3 normal(0.f, 1.f, 0.f);
    // Rotation keeps lengths, so the local distance also holds along the world ray.
    if (!LocalRaycast(toLocal * (ray.origin - pose.position), toLocal * ray.direction, pose.scale, distance,
                      normal) ||
        distance > maxDistance)
        return false;
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = glm::normalize(pose.rotation * normal);
    hit.collider = const_cast<Collider*>(this);
    return true;
}

void Collider::OnEnable() {
    PhysicsWorld::Of(engine()).Backend().Register(*this);
}

void Collider::OnDisable() {
    if (_registered)
        _world->Backend().Unregister(*this, true);
}

void Collider::OnDestroy() {
    if (_registered)
        _world->Backend().Unregister(*this, false);
}

} // namespace engine
