#pragma once
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

#include <cmath>

namespace engine {

// The points p with dot(normal, p) + distance == 0; `normal` is unit length and points to the
// positive side.
struct Plane {
    Vec3 normal{0.f, 1.f, 0.f};
    float distance = 0.f;

    Plane() = default;
    Plane(Vec3 normal_, Vec3 pointOnPlane)
        : normal(Unit(normal_)), distance(-glm::dot(normal, pointOnPlane)) {}
    Plane(Vec3 normal_, float distance_) : normal(Unit(normal_)), distance(distance_) {}
    // Through three points; the normal is normalize(cross(b - a, c - a)).
    Plane(Vec3 a, Vec3 b, Vec3 c) : Plane(glm::cross(b - a, c - a), a) {}

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(Vec3 point) const { return glm::dot(normal, point) + distance; }
    bool GetSide(Vec3 point) const { return GetDistanceToPoint(point) > 0.f; }
    Vec3 ClosestPointOnPlane(Vec3 point) const { return point - normal * GetDistanceToPoint(point); }

    // True when the ray meets the plane in front of its origin. `enter` is the distance along the ray to
    // the crossing; it is negative when the crossing lies behind the origin and 0 when the ray runs
    // parallel to the plane (both return false).
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = glm::dot(ray.direction, normal);
        const float height = GetDistanceToPoint(ray.origin);
        if (std::abs(along) < 1e-12f) {
            enter = 0.f;
            return false;
        }
        enter = -height / along;
        return enter > 0.f;
    }

private:
    static Vec3 Unit(Vec3 v) {
        const float length = glm::length(v);
        return length > 1e-12f ? v / length : Vec3(0.f, 1.f, 0.f);
    }
};

} // namespace engine
