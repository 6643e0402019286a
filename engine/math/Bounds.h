#pragma once
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace engine {

// An axis-aligned box given by its centre and half-size. Faces count as inside.
class Bounds {
public:
    Bounds() = default;
    Bounds(Vec3 center, Vec3 size) : _center(center), _extents(glm::abs(size) * 0.5f) {}
    static Bounds FromMinMax(Vec3 min, Vec3 max);

    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center) { _center = center; }
    Vec3 Extents() const { return _extents; }
    void SetExtents(Vec3 extents) { _extents = glm::abs(extents); }
    Vec3 Size() const { return _extents * 2.f; }
    void SetSize(Vec3 size) { _extents = glm::abs(size) * 0.5f; }
    Vec3 Min() const { return _center - _extents; }
    Vec3 Max() const { return _center + _extents; }
    void SetMinMax(Vec3 min, Vec3 max);

    bool Contains(Vec3 point) const;
    // The point of the box nearest to `point`; `point` itself when it is inside.
    Vec3 ClosestPoint(Vec3 point) const;
    // Squared distance from `point` to the box; 0 inside.
    float SqrDistance(Vec3 point) const;
    // Grows the box just enough to hold the point or the other box.
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    // Grows every side by amount / 2 (so the size grows by `amount`).
    void Expand(float amount);
    // True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    // True when the ray hits the box; `distance` is how far along the ray it enters, 0 when the ray starts
    // inside. Unchanged on a miss.
    bool IntersectRay(const Ray& ray, float& distance) const;
    bool IntersectRay(const Ray& ray) const;

    bool operator==(const Bounds&) const = default;

private:
    Vec3 _center{0.f};
    Vec3 _extents{0.f};
};

} // namespace engine
