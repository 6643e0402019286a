/*
 * Treats a capsule as all points within a radius of an inner segment, centred on the origin along
 * one local axis. Scaled derives that radius and half segment from the stored sizes and the world
 * scale. The shape, closest point, bounds and raycast code all start from it, so they work from
 * the same dimensions.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/detail/PhysicsBackend.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius = std::abs(radius);
    if (radius == _radius)
        return;
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height = std::abs(height);
    if (height == _height)
        return;
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    if (direction == _direction)
        return;
    _direction = direction;
    ShapeChanged();
}

// With radius 0.5 and height 2 along Y, a scale of (1, 3, 2) gives radius 0.5 * 2 = 1 and half
// segment 2 * 3 * 0.5 - 1 = 2. A scale of (4, 1, 1) gives radius 2 and 1 - 2, clamped to 0: a
// sphere.
void CapsuleCollider::Scaled(Vec3 scale, float& radius, float& halfSegment) const {
    const Vec3 a = glm::abs(scale);
    const int axis = static_cast<int>(_direction);
    const float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
    radius = _radius * across;
    halfSegment = std::max(_height * a[axis] * 0.5f - radius, 0.f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vec3 scale) const {
    float radius = 0.f, half = 0.f;
    Scaled(scale, radius, half);
    radius = std::max(radius, 1e-4f);
    // Bullet measures a capsule's height between the cap centres, so it gets the inner segment,
    // not the full height.
    switch (_direction) {
    case CapsuleDirection::X:
        return std::make_unique<btCapsuleShapeX>(radius, 2.f * half);
    case CapsuleDirection::Z:
        return std::make_unique<btCapsuleShapeZ>(radius, 2.f * half);
    case CapsuleDirection::Y:
        break;
    }
    return std::make_unique<btCapsuleShape>(radius, 2.f * half);
}

Vec3 CapsuleCollider::LocalClosestPoint(Vec3 p, Vec3 scale) const {
    float radius = 0.f, half = 0.f;
    Scaled(scale, radius, half);
    const int axis = static_cast<int>(_direction);
    Vec3 onSegment(0.f);
    onSegment[axis] = std::clamp(p[axis], -half, half);
    const Vec3 away = p - onSegment;
    const float d = glm::length(away);
    // A point on the segment has d = 0 and takes the first branch, so the division never sees
    // zero.
    return d <= radius ? p : onSegment + away * (radius / d);
}

Bounds CapsuleCollider::BoundsAt(const Pose& pose) const {
    float radius = 0.f, half = 0.f;
    Scaled(pose.scale, radius, half);
    Vec3 axis(0.f);
    axis[static_cast<int>(_direction)] = 1.f;
    const Vec3 reach = glm::abs(pose.rotation * axis) * half + Vec3(radius);
    return Bounds(pose.position, 2.f * reach);
}

bool CapsuleCollider::LocalRaycast(Vec3 origin, Vec3 direction, Vec3 scale, float& distance,
                                   Vec3& normal) const {
    float radius = 0.f, half = 0.f;
    Scaled(scale, radius, half);
    const int axis = static_cast<int>(_direction);
    const auto nearestOnSegment = [&](Vec3 p) {
        Vec3 q(0.f);
        q[axis] = std::clamp(p[axis], -half, half);
        return q;
    };
    if (glm::length(origin - nearestOnSegment(origin)) <= radius)
        return false; // starts inside
    // The capsule is the union of a cylinder and two end spheres; from outside, the first entry into any of
    // them is the entry into the capsule.
    float best = std::numeric_limits<float>::infinity();
    for (float end : {-half, half}) {
        Vec3 centre(0.f);
        centre[axis] = end;
        const Vec3 o = origin - centre;
        // The direction is a unit vector, so the quadratic's leading factor is 1 and -b -
        // sqrt(disc) is the nearer root.
        const float b = glm::dot(o, direction), c = glm::dot(o, o) - radius * radius;
        const float disc = b * b - c;
        if (disc >= 0.f) {
            const float t = -b - std::sqrt(disc);
            if (t >= 0.f)
                best = std::min(best, t);
        }
    }
    Vec3 o2 = origin, d2 = direction;
    o2[axis] = 0.f;
    d2[axis] = 0.f;
    const float a = glm::dot(d2, d2);
    if (a > 1e-12f) {
        const float b = glm::dot(o2, d2), c = glm::dot(o2, o2) - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0.f) {
            // For radius 0.5 and half 0.5 along Y, a ray from (-3, 0, 0) along +X has b = -3, c =
            // 8.75 and disc = 0.25, so t = 2.5. Hits beyond the segment's ends are left to the
            // spheres.
            const float t = (-b - std::sqrt(disc)) / a;
            const float along = origin[axis] + direction[axis] * t;
            if (t >= 0.f && along >= -half && along <= half)
                best = std::min(best, t);
        }
    }
    if (!std::isfinite(best))
        return false;
    distance = best;
    const Vec3 p = origin + direction * best;
    normal = glm::normalize(p - nearestOnSegment(p));
    return true;
}

} // namespace engine
