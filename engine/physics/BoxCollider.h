#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `Size()` (in the object's local units) around the centre.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size) : _size(glm::abs(size)) {}

    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) const override;
    Vec3 LocalClosestPoint(Vec3 p, Vec3 scale) const override;
    Bounds BoundsAt(const Pose& pose) const override;
    bool LocalRaycast(Vec3 origin, Vec3 direction, Vec3 scale, float& distance, Vec3& normal) const override;

private:
    Vec3 _size{1.f};
};

} // namespace engine
