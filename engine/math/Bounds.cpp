/*
 * Carries out the box operations on a centre and half-size. Containment, distance and intersection
 * tests work on the corners from Min and Max, while Encapsulate passes new corners to SetMinMax,
 * which turns them back into centre and extents.
 */
#include "engine/math/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

Bounds Bounds::FromMinMax(Vec3 min, Vec3 max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

// Sorts the corners on each axis, so they may come in any order: (4,0,0) and (0,2,2) give centre
// (2,1,1) and extents (2,1,1).
void Bounds::SetMinMax(Vec3 min, Vec3 max) {
    const Vec3 lo = glm::min(min, max);
    const Vec3 hi = glm::max(min, max);
    _center = (lo + hi) * 0.5f;
    _extents = (hi - lo) * 0.5f;
}

bool Bounds::Contains(Vec3 point) const {
    const Vec3 lo = Min();
    const Vec3 hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

Vec3 Bounds::ClosestPoint(Vec3 point) const {
    return glm::clamp(point, Min(), Max());
}

float Bounds::SqrDistance(Vec3 point) const {
    const Vec3 d = point - ClosestPoint(point);
    return glm::dot(d, d);
}

void Bounds::Encapsulate(Vec3 point) {
    SetMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

// A negative amount shrinks the box but stops at zero: a half-size of 1 with amount -4 becomes 0,
// not -1.
void Bounds::Expand(float amount) {
    _extents = glm::max(_extents + Vec3(amount * 0.5f), Vec3(0.f));
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vec3 aLo = Min(), aHi = Max(), bLo = other.Min(), bHi = other.Max();
    return aLo.x <= bHi.x && aHi.x >= bLo.x && aLo.y <= bHi.y && aHi.y >= bLo.y && aLo.z <= bHi.z &&
           aHi.z >= bLo.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: the ray is inside the box while it is inside all three pairs of parallel faces.
    const Vec3 lo = Min();
    const Vec3 hi = Max();
    // Starting at 0 rather than minus infinity rejects boxes behind the origin and yields distance
    // 0 when the ray starts inside.
    float enter = 0.f;
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        if (std::abs(d) < 1e-12f) {
            // Parallel to this pair of faces: either always between them or never.
            if (o < lo[axis] || o > hi[axis])
                return false;
            continue;
        }
        // With faces at 2 and 4, origin 6 and direction -1, this gives 4 and 2; the swap puts the
        // entry first.
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit)
            return false;
    }
    distance = enter;
    return true;
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float ignored = 0.f;
    return IntersectRay(ray, ignored);
}

} // namespace engine
