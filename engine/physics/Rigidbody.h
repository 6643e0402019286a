#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"

#include <memory>
#include <vector>

namespace engine {

class Collider;
class PhysicsWorld;
namespace detail {
class PhysicsBackend;
struct PhysicsObject;
} // namespace detail

// Puts its object under the physics simulation. A dynamic body is moved by the world and writes its pose
// back to its transform after each step; a kinematic one follows its transform and pushes dynamic bodies
// aside. Colliders on the object and on children without a body of their own make up its shape; a body
// without colliders still moves but touches nothing. The centre of mass is the object's origin.
//
// Properties may be set before the object wakes; they take effect when it joins the world.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    // At least 1e-6.
    void SetMass(float mass);
    // Linear and angular drag: each step loses drag * step of its speed (as velocity *= 1 - drag * step).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    // Switches at once, keeping the current world pose; a body that becomes dynamic starts at rest.
    void SetIsKinematic(bool kinematic);
    // Spin above this is clamped after each step (radians per second).
    float MaxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    // A body slower than this (m/s, and rad/s for spin) for two seconds falls asleep; 0 keeps it awake.
    float SleepThreshold() const { return _sleepThreshold; }
    void SetSleepThreshold(float threshold);

    // World velocity (m/s) and spin (rad/s). A kinematic body reports the motion of its transform.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 radiansPerSecond);

    // Ignored by kinematic bodies, and by bodies whose object is inactive. Wakes the body.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode = ForceMode::Force);

    // Sleeping bodies are not simulated until something touches them, a force reaches them or they move.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // The body's pose as the world holds it.
    Vec3 Position() const;
    Quat Rotation() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class detail::PhysicsBackend;
    friend class PhysicsWorld;
    bool Ready() const; // joined the world and built

    float _mass = 1.f;
    float _drag = 0.f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    float _maxAngularVelocity = 50.f;
    float _sleepThreshold = 0.1f;
    // Held until the body is built.
    Vec3 _velocity{0.f};
    Vec3 _angularVelocity{0.f};
    bool _sleepWhenBuilt = false;

    PhysicsWorld* _world = nullptr;
    bool _registered = false;
    bool _dirty = false;
    uint32_t _id = 0;
    std::unique_ptr<detail::PhysicsObject> _object;
    std::vector<Collider*> _parts; // solid colliders of the compound, in child order
    int _listIndex = -1;           // in the world's list of bodies
    int _riderCount = 0;           // trigger colliders riding it on objects of their own
};

} // namespace engine
