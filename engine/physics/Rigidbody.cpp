/*
 * Holds a body's settings and passes them, along with forces and velocities, to its Bullet object.
 * Setters store the value first and reach the backend only if Ready() says the object exists and
 * is in the world; until then the stored fields answer the getters. OnEnable registers the body
 * with the engine's physics world, and OnDisable, OnDestroy and the destructor unregister it if it
 * is still registered.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsBackend.h"

#include <algorithm>

namespace engine {

using detail::FromBt;
using detail::ToBt;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (_registered && _world)
        _world->Backend().Unregister(*this, false);
}

// Has a side effect: it flushes the backend before looking at _object, so the answer reflects the
// state after the flush. Every use of _object in the methods below depends on this returning true
// first.
bool Rigidbody::Ready() const {
    if (!_registered || !_world)
        return false;
    _world->Backend().Flush();
    return _object && _object->inWorld;
}

void Rigidbody::SetMass(float mass) {
    // Kept above zero because Bullet treats a mass of zero as a static body.
    _mass = std::max(mass, 1e-6f);
    if (Ready())
        _world->Backend().ApplySettings(*this);
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.f);
    if (Ready())
        _world->Backend().ApplySettings(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.f);
    if (Ready())
        _world->Backend().ApplySettings(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (Ready())
        _world->Backend().ApplySettings(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again must not reach the lines below, which would wipe the
    // velocities.
    if (_isKinematic == kinematic)
        return;
    _isKinematic = kinematic;
    _velocity = Vec3(0.f);
    _angularVelocity = Vec3(0.f);
    if (Ready())
        _world->Backend().SwitchKinematic(*this);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    _maxAngularVelocity = std::max(radiansPerSecond, 0.f);
}

void Rigidbody::SetSleepThreshold(float threshold) {
    _sleepThreshold = std::max(threshold, 0.f);
    if (Ready())
        _world->Backend().ApplySettings(*this);
}

Vec3 Rigidbody::Velocity() const {
    return Ready() ? FromBt(_object->Rigid()->getLinearVelocity()) : _velocity;
}

// Ignored on a kinematic body. Otherwise the value is stored even when the Bullet object is not
// ready, so Velocity() returns it meanwhile.
void Rigidbody::SetVelocity(Vec3 velocity) {
    if (_isKinematic)
        return;
    _velocity = velocity;
    if (Ready()) {
        _world->Backend().WakeParked(*this);
        _object->Rigid()->setLinearVelocity(ToBt(velocity));
        // Bullet does not move a sleeping body, so a new velocity would have no effect without
        // waking it.
        _object->Rigid()->activate(true);
    }
}

Vec3 Rigidbody::AngularVelocity() const {
    return Ready() ? FromBt(_object->Rigid()->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
    if (_isKinematic)
        return;
    _angularVelocity = radiansPerSecond;
    if (Ready()) {
        _world->Backend().WakeParked(*this);
        _object->Rigid()->setAngularVelocity(ToBt(radiansPerSecond));
        _object->Rigid()->activate(true);
    }
}

// A push on a kinematic body or one that is not ready is dropped, not kept for later. For mass 2
// and a force of 6, Force accelerates by 3, Acceleration applies 12 and so accelerates by 6,
// Impulse adds 3 to the velocity and VelocityChange adds 6.
void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (_isKinematic || !Ready())
        return;
    _world->Backend().WakeParked(*this);
    btRigidBody& rb = *_object->Rigid();
    rb.activate(true);
    switch (mode) {
    case ForceMode::Force:
        rb.applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        rb.applyCentralForce(ToBt(force * _mass));
        break;
    case ForceMode::Impulse:
        rb.applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(force));
        break;
    }
}

// Follows the same modes as AddForce, with the inertia tensor in the place of mass. That tensor
// depends on the body's orientation, hence the world-space version for Acceleration.
void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (_isKinematic || !Ready())
        return;
    _world->Backend().WakeParked(*this);
    btRigidBody& rb = *_object->Rigid();
    rb.activate(true);
    switch (mode) {
    case ForceMode::Force:
        rb.applyTorque(ToBt(torque));
        break;
    case ForceMode::Acceleration:
        // An angular acceleration whatever the inertia: the torque that gives it.
        rb.applyTorque(rb.getInvInertiaTensorWorld().inverse() * ToBt(torque));
        break;
    case ForceMode::Impulse:
        rb.applyTorqueImpulse(ToBt(torque));
        break;
    case ForceMode::VelocityChange:
        rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(torque));
        break;
    }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPosition, ForceMode mode) {
    if (_isKinematic || !Ready())
        return;
    _world->Backend().WakeParked(*this);
    btRigidBody& rb = *_object->Rigid();
    rb.activate(true);
    // Bullet takes the point relative to the centre of mass. With a zero arm the push causes no
    // spin.
    const btVector3 arm = ToBt(worldPosition) - rb.getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        rb.applyForce(ToBt(force), arm);
        break;
    case ForceMode::Acceleration:
        rb.applyForce(ToBt(force * _mass), arm);
        break;
    case ForceMode::Impulse:
        rb.applyImpulse(ToBt(force), arm);
        break;
    case ForceMode::VelocityChange:
        // An impulse of force * mass changes the linear velocity by exactly `force`; the spin it
        // adds still depends on the arm and the inertia.
        rb.applyImpulse(ToBt(force * _mass), arm);
        break;
    }
}

void Rigidbody::Sleep() {
    if (!Ready()) {
        // Remembers the request while there is no object to put to sleep; IsSleeping reports it
        // and WakeUp withdraws it.
        _sleepWhenBuilt = true;
        return;
    }
    btRigidBody& rb = *_object->Rigid();
    rb.forceActivationState(ISLAND_SLEEPING);
    // Stops the body so that it does not carry on with its old motion when woken.
    if (!_isKinematic) {
        rb.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
        rb.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    }
}

void Rigidbody::WakeUp() {
    if (!Ready()) {
        _sleepWhenBuilt = false;
        return;
    }
    _world->Backend().WakeParked(*this);
    btRigidBody& rb = *_object->Rigid();
    // The state is forced because Bullet's ordinary setter does not leave DISABLE_DEACTIVATION. A
    // threshold of zero selects that state, in which the body does not fall asleep by itself.
    rb.forceActivationState(_sleepThreshold <= 0.f ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    // Restarts the count of time at rest, so the body does not drop off again at once.
    rb.setDeactivationTime(0.f);
}

bool Rigidbody::IsSleeping() const {
    return Ready() ? _object->Rigid()->getActivationState() == ISLAND_SLEEPING : _sleepWhenBuilt;
}

// Reads the simulated pose when there is one, which can differ from the transform until the two
// are next synchronised.
Vec3 Rigidbody::Position() const {
    return Ready() ? FromBt(_object->Rigid()->getWorldTransform().getOrigin()) : transform().Position();
}

Quat Rigidbody::Rotation() const {
    return Ready() ? glm::normalize(FromBt(_object->Rigid()->getWorldTransform().getRotation()))
                   : transform().Rotation();
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Of(engine()).Backend().Register(*this);
}

void Rigidbody::OnDisable() {
    if (_registered)
        _world->Backend().Unregister(*this, true);
}

void Rigidbody::OnDestroy() {
    if (_registered)
        _world->Backend().Unregister(*this, false);
}

} // namespace engine
