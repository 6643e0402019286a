// Debris at rest on a ship. Ships are kinematic bodies that sail and bob on the waves every frame, and a
// moving kinematic body keeps everything touching it awake: a piece lying on a deck stays a fully
// simulated body for the rest of the battle, its box clipped against the deck every step. Once a body has
// rested on one kinematic body (and nothing else) for the sleep time, it is parked: asleep as far as the
// game can tell, held still in Bullet like a kinematic part of the ship (so the moving parts around it
// cannot wake it), its contact with the deck set aside, and carried in the deck's frame each step. It
// wakes as a sleeping body does (a force, a velocity, a move by game code, a touch from a moving body),
// and also when the deck goes away or stops being kinematic; it then moves on at the deck's speed.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsBackend.h"

#include <algorithm>

namespace engine::detail {
namespace {

// As long as a body must be still before it falls asleep on its own.
constexpr float kParkAfterSeconds = 2.f;
// Contacts this close count as resting on something.
constexpr float kRestingSlop = 0.02f;

// The velocity of a point riding a body, from the body's motion this step.
btVector3 PointVelocity(const btRigidBody& body, const btVector3& point) {
    return body.getLinearVelocity() +
           body.getAngularVelocity().cross(point - body.getWorldTransform().getOrigin());
}

} // namespace

bool PhysicsBackend::Supports(const Rigidbody* support) {
    return support && support->IsKinematic() && support->_object && support->_object->inWorld;
}

void PhysicsBackend::CarryParked() {
    if (_parked.empty())
        return;
    const std::vector<PhysicsObject*> parked = _parked; // waking one takes it off the list
    for (PhysicsObject* o : parked) {
        btRigidBody& rb = *o->Rigid();
        // Moved by game code since the last step, or its deck is gone.
        if (rb.isActive() || !Supports(o->support)) {
            Unpark(*o, true);
            continue;
        }
        const btTransform pose = o->support->_object->Rigid()->getWorldTransform() * o->onSupport;
        rb.setWorldTransform(pose);
        rb.setInterpolationWorldTransform(pose);
        _world->updateSingleAabb(&rb);
        WriteBodyPose(*o);
    }
}

void PhysicsBackend::UpdateParking(float seconds) {
    // What each awake dynamic body rests on in this step: one kinematic body, or more than one thing. A
    // parked body touched by a moving dynamic one wakes.
    const uint64_t stamp = ++_restStamp;
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        bool touching = false;
        for (int j = 0; j < m->getNumContacts() && !touching; ++j)
            touching = m->getContactPoint(j).getDistance() <= kRestingSlop;
        if (!touching)
            continue;
        PhysicsObject* o0 = ObjectOf(m->getBody0());
        PhysicsObject* o1 = ObjectOf(m->getBody1());
        if (!o0 || !o1)
            continue;
        for (int side = 0; side < 2; ++side) {
            PhysicsObject* self = side == 0 ? o0 : o1;
            const PhysicsObject* other = side == 0 ? o1 : o0;
            if (!self->IsDynamic())
                continue;
            if (self->parked) {
                if (other->IsDynamic() && !other->parked && other->Rigid()->isActive())
                    Unpark(*self, true);
                continue;
            }
            if (self->restStamp != stamp) {
                self->restStamp = stamp;
                self->restingOn = nullptr;
                self->restingOnMany = false;
            }
            const bool kinematicBody =
                other->kind == PhysicsObject::Kind::Body && other->body && !other->dynamic;
            if (!kinematicBody || (self->restingOn && self->restingOn != other->body))
                self->restingOnMany = true;
            else
                self->restingOn = other->body;
        }
    }
    for (PhysicsObject* o : _objects) {
        if (!o->IsDynamic() || o->parked)
            continue;
        btRigidBody& rb = *o->Rigid();
        Rigidbody* support = o->restStamp == stamp && !o->restingOnMany ? o->restingOn : nullptr;
        const float threshold = o->body->_sleepThreshold;
        if (!rb.isActive() || !Supports(support) || threshold <= 0.f) {
            o->restTime = 0.f;
            continue;
        }
        const btRigidBody& deck = *support->_object->Rigid();
        const btVector3 drift =
            rb.getLinearVelocity() - PointVelocity(deck, rb.getWorldTransform().getOrigin());
        const btVector3 turn = rb.getAngularVelocity() - deck.getAngularVelocity();
        if (drift.length2() > threshold * threshold || turn.length2() > threshold * threshold) {
            o->restTime = 0.f;
            continue;
        }
        o->restTime += seconds;
        if (o->restTime >= kParkAfterSeconds)
            Park(*o, *support);
    }
}

void PhysicsBackend::Park(PhysicsObject& o, Rigidbody& support) {
    btRigidBody& rb = *o.Rigid();
    btRigidBody& deck = *support._object->Rigid();
    o.parked = true;
    o.support = &support;
    o.onSupport = deck.getWorldTransform().inverse() * rb.getWorldTransform();
    // The contact with the deck goes, or the moving deck would wake it again at once.
    rb.setIgnoreCollisionCheck(&deck, true);
    if (btBroadphaseProxy* proxy = rb.getBroadphaseHandle())
        _world->getPairCache()->cleanProxyFromPairs(proxy, _dispatcher.get());
    rb.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    rb.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    rb.clearForces();
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(0.f, btVector3(0.f, 0.f, 0.f));
    rb.updateInertiaTensor();
    rb.forceActivationState(ISLAND_SLEEPING);
    _parked.push_back(&o);
}

void PhysicsBackend::Unpark(PhysicsObject& o, bool wake) {
    if (!o.parked)
        return;
    btRigidBody& rb = *o.Rigid();
    rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setMassProps(o.body->_mass, InertiaFor(*o.body, *rb.getCollisionShape()));
    rb.updateInertiaTensor();
    const bool onDeck = Supports(o.support);
    if (onDeck) {
        const btRigidBody& deck = *o.support->_object->Rigid();
        rb.setIgnoreCollisionCheck(&deck, false);
        if (wake) {
            // It moves on at the deck's speed, plus whatever woke it.
            rb.setLinearVelocity(rb.getLinearVelocity() +
                                 PointVelocity(deck, rb.getWorldTransform().getOrigin()));
            rb.setAngularVelocity(rb.getAngularVelocity() + deck.getAngularVelocity());
        }
    } else if (o.support && o.support->_object) {
        rb.setIgnoreCollisionCheck(o.support->_object->Rigid(), false);
    }
    o.parked = false;
    o.support = nullptr;
    o.restTime = 0.f;
    std::erase(_parked, &o);
    if (wake)
        rb.forceActivationState(o.body->_sleepThreshold <= 0.f ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rb.setDeactivationTime(0.f);
}

void PhysicsBackend::WakeParked(Rigidbody& b) {
    if (b._object && b._object->parked)
        Unpark(*b._object, true);
}

void PhysicsBackend::UnparkRidersOf(const Rigidbody& support) {
    if (_parked.empty())
        return;
    const std::vector<PhysicsObject*> parked = _parked;
    for (PhysicsObject* o : parked)
        if (o->support == &support)
            Unpark(*o, true);
}

} // namespace engine::detail
