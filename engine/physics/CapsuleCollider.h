#pragma once
#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

// A capsule along one local axis. `Height()` is end to end, caps included; a height below twice the radius
// gives a sphere. The radius follows the larger scale of the two other axes, the height the axis' scale.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, CapsuleDirection direction = CapsuleDirection::Y)
        : _radius(radius < 0.f ? -radius : radius), _height(height < 0.f ? -height : height),
          _direction(direction) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return _direction; }
    void SetDirection(CapsuleDirection direction);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) const override;
    Vec3 LocalClosestPoint(Vec3 p, Vec3 scale) const override;
    Bounds BoundsAt(const Pose& pose) const override;
    bool LocalRaycast(Vec3 origin, Vec3 direction, Vec3 scale, float& distance, Vec3& normal) const override;

private:
    // Radius and half the length of the inner segment, in world units.
    void Scaled(Vec3 scale, float& radius, float& halfSegment) const;

    float _radius = 0.5f;
    float _height = 2.f;
    CapsuleDirection _direction = CapsuleDirection::Y;
};

} // namespace engine
