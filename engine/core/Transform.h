#pragma once
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// The frame an axis or angles are given in.
enum class Space { Self, World };

// Position, rotation and scale of a scene object relative to its parent. The local values are plain fields
// that gameplay and tweens write directly, so world values cannot be invalidated on write: each Transform
// remembers its world matrix, rotation and scale together with the local values and the parent's
// generation they were built from, and a query walks up the chain comparing those instead of composing a
// matrix at every level. A rebuild does the same arithmetic in the same order as composing afresh, so a
// remembered value is bitwise the one a fresh composition gives.
class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _gameObject; }

    Transform* Parent() const { return _parent; }
    // keepWorld: keep the world pose (the default, as when a piece is detached from its ship).
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;
    Transform* Root();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    Vec3 localPosition{0.f};
    Quat localRotation{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale{1.f};

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 LossyScale() const;
    // Degrees, in the order QuatFromEuler applies them (Z, then X, then Y); reading gives back what was
    // set, each angle in [0, 360), pitch within 90 degrees of level (see EulerFromQuat).
    Vec3 EulerAngles() const;
    Vec3 LocalEulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    void SetLocalEulerAngles(Vec3 degrees);

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }

    void Translate(Vec3 delta) { SetPosition(Position() + delta); }
    // Turns by Euler angles (degrees) or by an angle about an axis, the axis taken in the object's own
    // frame (Space::Self) or in the world's (Space::World: a turret's yaw about world up whatever the hull's
    // roll). A zero axis turns nothing.
    void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vec3 axis, float degrees, Space relativeTo = Space::Self);
    // Swings the object about a world axis through a world point: both its position and its rotation turn
    // (a plane circling a carrier, a wreck rolling over about its keel line).
    void RotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees);
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3(0, 1, 0));

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    // Brings the remembered world values of this Transform and its ancestors up to date.
    void RefreshWorld() const;
    const Mat4& WorldInverse() const;

    GameObject& _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    // Remembered world values; valid while _generation != 0, the local values are bitwise the ones below
    // and the parent's generation (0 without a parent) is _parentGeneration. Generations come from one
    // counter shared by all Transforms, so a new parent (even one at a freed parent's address) never
    // matches a stale one.
    mutable Mat4 _world{1.f};
    mutable Quat _worldRotation{1.f, 0.f, 0.f, 0.f};
    mutable Vec3 _worldScale{1.f};
    mutable Vec3 _builtPosition{0.f};
    mutable Quat _builtRotation{1.f, 0.f, 0.f, 0.f};
    mutable Vec3 _builtScale{1.f};
    mutable std::uint64_t _generation = 0;
    mutable std::uint64_t _parentGeneration = 0;
    // The inverse of _world, made when first asked for at a generation. Kept aside: few transforms are
    // ever asked for it (parents of objects placed in world space), and a battle has tens of thousands.
    struct WorldInverseCache {
        Mat4 matrix{1.f};
        std::uint64_t generation = 0;
    };
    mutable std::unique_ptr<WorldInverseCache> _worldInverse;
};

} // namespace engine
