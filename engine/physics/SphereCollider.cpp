/*
 * Derives the Bullet shape, bounds, closest point and ray hit of a sphere from one scaled radius,
 * so uneven or mirrored scale still gives a true sphere.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/detail/PhysicsBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float ScaledRadius(float radius, Vec3 scale) {
    const Vec3 a = glm::abs(scale);
    return radius * std::max({a.x, a.y, a.z});
}
} // namespace

void SphereCollider::SetRadius(float radius) {
    radius = std::abs(radius);
    if (radius == _radius)
        return;
    _radius = radius;
    ShapeChanged();
}

float SphereCollider::WorldRadius() const {
    return ScaledRadius(_radius, WorldPose().scale);
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vec3 scale) const {
    // The floor applies only here: at zero scale Bullet gets radius 1e-4, while the queries below
    // use 0.
    return std::make_unique<btSphereShape>(std::max(ScaledRadius(_radius, scale), 1e-4f));
}

Vec3 SphereCollider::LocalClosestPoint(Vec3 p, Vec3 scale) const {
    const float r = ScaledRadius(_radius, scale);
    const float d = glm::length(p);
    // At the centre d is 0 and passes d <= r, so the division never sees zero.
    return d <= r ? p : p * (r / d);
}

Bounds SphereCollider::BoundsAt(const Pose& pose) const {
    return Bounds(pose.position, Vec3(2.f * ScaledRadius(_radius, pose.scale)));
}

bool SphereCollider::LocalRaycast(Vec3 origin, Vec3 direction, Vec3 scale, float& distance,
                                  Vec3& normal) const {
    const float r = ScaledRadius(_radius, scale);
    const float b = glm::dot(origin, direction);
    const float c = glm::dot(origin, origin) - r * r;
    if (c <= 0.f)
        return false; // starts inside
    // Roots of t*t + 2bt + c = 0, which holds only for a unit direction. From (0,0,-3) along +z
    // with r = 1: b = -3, c = 8, disc = 1, distance = 2. Once the origin is outside, b > 0 means
    // the sphere lies behind.
    const float disc = b * b - c;
    if (disc < 0.f || b > 0.f)
        return false;
    distance = -b - std::sqrt(disc);
    normal = glm::normalize(origin + direction * distance);
    return true;
}

} // namespace engine
