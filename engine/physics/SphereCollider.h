#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around the centre; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : _radius(radius < 0.f ? -radius : radius) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // The radius in world units.
    float WorldRadius() const;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) const override;
    Vec3 LocalClosestPoint(Vec3 p, Vec3 scale) const override;
    Bounds BoundsAt(const Pose& pose) const override;
    bool LocalRaycast(Vec3 origin, Vec3 direction, Vec3 scale, float& distance, Vec3& normal) const override;

private:
    float _radius = 0.5f;
};

} // namespace engine
