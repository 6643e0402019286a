#pragma once
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/TransformSnapshot.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
class PhysicsBackend;
struct PhysicsObject;
} // namespace detail

// A physics shape on a scene object. It belongs to the nearest Rigidbody on its object or above it (the
// colliders under one body form that body's compound shape); without one it is static and follows its
// transform. Shapes take the object's world scale.
//
// Contacts, reported after each physics step through the Component hooks:
// - A trigger reports overlaps (OnTriggerEnter / OnTriggerExit) instead of colliding, when at least one side
//   has a Rigidbody, kinematic or not. Each overlap enters once and exits once.
// - Two solid colliders report OnCollisionEnter once when they start touching, if one is a dynamic body.
// - Both sides hear it: every component of each collider's object, and of its Rigidbody's object when that
//   is another one. Components that are switched off hear it too (a hook may switch them on); objects that
//   are inactive or being destroyed do not.
// - A collider that is switched off, deactivated or destroyed during an overlap ends it: the other side
//   hears the exit at once, the leaving side hears nothing more.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape's centre in the object's local space.
    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center);

    // The nearest active, enabled Rigidbody on this object or its ancestors.
    Rigidbody* AttachedRigidbody() const;

    // World-space box around the shape.
    Bounds GetBounds() const;
    // The point of the shape nearest to `point`, exact for the shape; `point` itself when it is inside.
    Vec3 ClosestPoint(Vec3 point) const;
    // The point of GetBounds() nearest to `point`.
    Vec3 ClosestPointOnBounds(Vec3 point) const { return GetBounds().ClosestPoint(point); }
    // The ray against this collider alone, exact for the shape. A ray that starts inside hits nothing.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Where the shape sits in the world: the object's pose with the centre offset applied, and its world
    // scale.
    struct Pose {
        Vec3 position{0.f};
        Quat rotation{1.f, 0.f, 0.f, 0.f};
        Vec3 scale{1.f};
    };
    Pose WorldPose() const;

protected:
    // The Bullet shape at the given world scale, in the frame of WorldPose().
    virtual std::unique_ptr<btCollisionShape> BuildShape(Vec3 scale) const = 0;
    // Nearest point of the shape to `p`, both in the shape's frame (rotation and centre removed), with the
    // dimensions scaled by `scale`.
    virtual Vec3 LocalClosestPoint(Vec3 p, Vec3 scale) const = 0;
    // World box of the shape placed at `pose`.
    virtual Bounds BoundsAt(const Pose& pose) const = 0;
    // Where a ray from `origin` along the unit vector `direction` first enters the shape, in the shape's
    // frame: distance and outward normal. False when it misses or starts inside.
    virtual bool LocalRaycast(Vec3 origin, Vec3 direction, Vec3 scale, float& distance,
                              Vec3& normal) const = 0;
    // Subclasses call this when their dimensions change, so the physics shape is rebuilt.
    void ShapeChanged();

private:
    friend class detail::PhysicsBackend;
    friend class PhysicsWorld;

    // What every sync reads of every collider comes first, next to the component's own pointer to its
    // object: a battle's thousands of colliders are then each one or two cache lines to the sync, not three.
    int _layerSeen = 0;                  // its object's layer when last taken up
    detail::TransformSnapshot _snapshot; // its transform chain when last taken up
    // Moved since the last sync: dirty while the world's count of finished syncs is below this, so that a
    // sync ends every collider's mark by counting, not by visiting thousands of colliders to clear a flag.
    uint64_t _poseDirtyUntil = 0;
    Vec3 _builtScale{0.f}; // the world scale _shape was built for

    bool _isTrigger = false;
    Vec3 _center{0.f};

    // Physics bookkeeping, owned by the world.
    PhysicsWorld* _world = nullptr;
    bool _registered = false;
    bool _dirty = false;
    uint32_t _id = 0;
    Rigidbody* _attached = nullptr;                 // the body whose compound holds it, or a trigger's body
    std::unique_ptr<btCollisionShape> _shape;       // built for _builtScale
    std::unique_ptr<detail::PhysicsObject> _object; // own Bullet object: static and trigger colliders
    int _partIndex = -1;                            // index in the body's compound
    // Where it stood when it joined the world: a fast trigger moved before its first step is swept from here.
    Pose _joinPose;
    bool _hasJoinPose = false;
    int _listIndex = -1; // in the world's list of colliders
    int _pairCount = 0;  // overlaps and contacts it is part of, as the world last listed them
};

} // namespace engine
