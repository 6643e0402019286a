#include "engine/physics/detail/PhysicsBackend.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine::detail {
namespace {

class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const PhysicsObject* a = ObjectOf(p0);
        const PhysicsObject* b = ObjectOf(p1);
        return a && b && ShouldMeet(*a, *b);
    }
};

// A fast body is swept once per step, where Bullet sweeps it twice: once for a speculative contact ahead of
// it and once more to hold its move at the first solid. Holding the move is what keeps a piece from passing
// through a deck; the contact then forms where it stopped, one step later. A battle's flying debris is
// nearly all fast, and the second sweep through the whole world was a sixth of its frame.
//
// Bullet also works out the speed of every awake kinematic body from its last and its new pose at each step,
// and kinematic bodies never fall asleep on their own (they are kept out of the list the sleep test walks).
// A battle's ships and buildings are thousands of kinematic parts that mostly stand still: for one whose
// pose, and the speeds Bullet last worked out from standing in it, are all still as they were, working them
// out again would write back the same values, and is skipped.
class OneSweepDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    OneSweepDynamicsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
                          btCollisionConfiguration* configuration, bool& velocitiesTaken)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), _tree(*broadphase),
          _velocitiesTaken(velocitiesTaken) {}

    // Every awake object's box is worked out anew at each step, and handed to the broadphase, which for a box
    // still inside the one its tree holds (nearly everything: parts standing on their ships, the triggers,
    // bodies without a shape) changes nothing but the list of proxies touched in this step. For a box that
    // came out exactly as the proxy holds it, that bookkeeping is done here, as the broadphase would do it;
    // everything else goes the usual way.
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            if ((m_forceUpdateAllAabbs || object->isActive()) && !StillInItsBox(*object))
                updateSingleAabb(object);
        }
    }

protected:
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }

    void saveKinematicState(btScalar timeStep) override {
        _velocitiesTaken = true;
        // Thousands of bodies, each a few scattered lines: fetched ahead, as the sync's walks do.
        const int count = m_collisionObjects.size();
        const int fetchEnd = count >= static_cast<int>(kFetchFrom) ? count : 0;
        constexpr int kAhead = static_cast<int>(kFetchAhead);
        for (int i = 0; i < count; ++i) {
            if (i + kAhead * 2 < fetchEnd)
                FetchBodyState(*m_collisionObjects[i + kAhead * 2]);
            if (i + kAhead < fetchEnd)
                FetchBodyMotion(*m_collisionObjects[i + kAhead]);
            btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
            if (!body)
                continue;
            PhysicsObject* o = ObjectOf(body);
            // Nothing has touched the speeds since the step began: the contact reports' speeds before the
            // step are taken here, in the one walk over every body that the step makes first anyway.
            if (o)
                o->velocityBeforeStep = FromBt(body->getLinearVelocity());
            if (body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject())
                continue;
            if (timeStep == 0.f || !body->getMotionState() || !o) {
                body->saveKinematicState(timeStep);
                continue;
            }
            btTransform pose;
            body->getMotionState()->getWorldTransform(pose);
            if (o->stillKnown && Same(pose, o->stillPose) && Same(body->getWorldTransform(), o->stillPose) &&
                Same(body->getInterpolationWorldTransform(), o->stillPose) &&
                Same(body->getLinearVelocity(), o->stillLinear) &&
                Same(body->getInterpolationLinearVelocity(), o->stillLinear) &&
                Same(body->getAngularVelocity(), o->stillAngular) &&
                Same(body->getInterpolationAngularVelocity(), o->stillAngular))
                continue;
            // Speeds worked out from a pose to the same pose are what standing there gives, every time.
            const bool standing = Same(pose, body->getInterpolationWorldTransform());
            body->saveKinematicState(timeStep);
            o->stillKnown = standing;
            if (standing) {
                o->stillPose = pose;
                o->stillLinear = body->getLinearVelocity();
                o->stillAngular = body->getAngularVelocity();
            }
        }
    }

private:
    // updateSingleAabb's box for a kinematic or static object (a dynamic one also takes in its last pose),
    // when it is bitwise the box its proxy holds and inside the proxy's leaf: the broadphase's own update
    // would then only move the proxy to the head of this step's list. Does that and says true.
    bool StillInItsBox(btCollisionObject& object) {
        auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
        if (!proxy || !proxy->leaf || proxy->stage == btDbvtBroadphase::STAGECOUNT ||
            !object.isStaticOrKinematicObject())
            return false;
        btVector3 lo, hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                                  gContactBreakingThreshold);
        lo -= threshold;
        hi += threshold;
        if (!object.isStaticObject() && !((hi - lo).length2() < btScalar(1e12)))
            return false;
        const auto same = [](const btVector3& a, const btVector3& b) {
            return std::memcmp(&a, &b, 3 * sizeof(btScalar)) == 0;
        };
        if (!same(lo, proxy->m_aabbMin) || !same(hi, proxy->m_aabbMax))
            return false;
        const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
        if (!proxy->leaf->volume.Contain(box) || !Intersect(proxy->leaf->volume, box))
            return false;
        ++_tree.m_updates_call;
        btDbvtProxy*& from = _tree.m_stageRoots[proxy->stage];
        if (proxy->links[0])
            proxy->links[0]->links[1] = proxy->links[1];
        else
            from = proxy->links[1];
        if (proxy->links[1])
            proxy->links[1]->links[0] = proxy->links[0];
        proxy->m_aabbMin = lo;
        proxy->m_aabbMax = hi;
        proxy->stage = _tree.m_stageCurrent;
        btDbvtProxy*& to = _tree.m_stageRoots[_tree.m_stageCurrent];
        proxy->links[0] = nullptr;
        proxy->links[1] = to;
        if (to)
            to->links[0] = proxy;
        to = proxy;
        return true;
    }

    // The activation state and flags, and the pointer to our record.
    [[gnu::always_inline]] static void FetchBodyState(const btCollisionObject& object) {
        __builtin_prefetch(&(object.*BulletFields::activation));
        __builtin_prefetch(&(object.*BulletFields::user));
    }
    // What a kinematic body's test reads: its poses and speeds, and our record's.
    [[gnu::always_inline]] static void FetchBodyMotion(const btCollisionObject& object) {
        const btRigidBody* body = btRigidBody::upcast(&object);
        const PhysicsObject* o = ObjectOf(&object);
        if (!body || !o)
            return;
        __builtin_prefetch(&o->velocityBeforeStep);
        __builtin_prefetch(&body->getLinearVelocity());
        if (body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject())
            return;
        __builtin_prefetch(&o->stillPose);
        __builtin_prefetch(&o->motion);
        __builtin_prefetch(&body->getWorldTransform());
        __builtin_prefetch(&body->getInterpolationWorldTransform());
        __builtin_prefetch(&body->getInterpolationAngularVelocity());
        __builtin_prefetch(&body->getAngularVelocity());
    }

    template <class T> static bool Same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    btDbvtBroadphase& _tree;
    bool& _velocitiesTaken;
};

// Our drag takes `drag * step` of the speed each step; Bullet's damping keeps (1 - d)^step of it.
float BulletDamping(float drag, float step) {
    if (drag <= 0.f)
        return 0.f;
    const float keep = 1.f - drag * step;
    if (keep <= 0.f)
        return 1.f;
    return 1.f - std::pow(keep, 1.f / step);
}

} // namespace

// Compound children are paired one by one inside Bullet; this keeps two children (or a child and a single
// shape) whose layers ignore each other from colliding. Shapes carry their collider.
bool PhysicsBackend::ChildrenMeet(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* c0 = s0 ? static_cast<const Collider*>(s0->getUserPointer()) : nullptr;
    const auto* c1 = s1 ? static_cast<const Collider*>(s1->getUserPointer()) : nullptr;
    return !c0 || !c1 || !c0->_world || c0->_world->Layers().Meet(c0->_layerSeen, c1->_layerSeen);
}

// The pairs worth a narrow-phase test. Solid shapes meet when at least one of them is a dynamic body (two
// kinematic or static shapes cannot push each other); a trigger meets anything as long as one side has a
// Rigidbody, the usual rule that keeps static trigger volumes from reporting the static scenery. A body's
// own colliders and triggers never meet each other.
bool ShouldMeet(const PhysicsObject& a, const PhysicsObject& b) {
    if (!a.hasShape || !b.hasShape)
        return false;
    // The layer matrix; for compounds a first cut, refined child by child (ChildrenMeet).
    if (!(a.meetMask & b.layerBits) || !(b.meetMask & a.layerBits))
        return false;
    if (a.body && a.body == b.body)
        return false;
    if (a.kind == PhysicsObject::Kind::Trigger || b.kind == PhysicsObject::Kind::Trigger)
        return a.body || b.body;
    return a.IsDynamic() || b.IsDynamic();
}

Collider* PhysicsObject::Part(int index) const {
    if (parts.empty())
        return nullptr;
    return index >= 0 && index < static_cast<int>(parts.size()) ? parts[static_cast<size_t>(index)]
                                                                : parts[0];
}

PhysicsBackend::PhysicsBackend(PhysicsWorld& owner)
    : _owner(owner), _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<BackendDispatcher>(_configuration.get(), *this)),
      _pairCache(std::make_unique<PairCache>()),
      _broadphase(std::make_unique<btDbvtBroadphase>(_pairCache.get())),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<OneSweepDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                     _configuration.get(), _velocitiesTaken)),
      _filter(std::make_unique<PairFilter>()) {
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _dispatcher->setNearCallback(&PhysicsBackend::NearCallback);
    // Only what is awake gets its box refreshed each step; Sync refreshes a sleeper that game code moved.
    _world->setForceUpdateAllAabbs(false);
    _broadphase->setVelocityPrediction(0.5f);
    gCompoundChildShapePairCallback = &PhysicsBackend::ChildrenMeet;
    gCompoundCompoundChildShapePairCallback = &PhysicsBackend::ChildrenMeet;
    _world->setGravity(btVector3(0.f, -9.81f, 0.f));
    // Bullet would refresh the box of every object every step, the sleeping scenery too. Only what is
    // awake needs it: Sync refreshes the box of anything asleep that game code moved.
    _world->setForceUpdateAllAabbs(false);
    _broadphase->setVelocityPrediction(0.5f);
}

PhysicsBackend::~PhysicsBackend() {
    // Normally every component has left already (scenes go before systems); whatever remains is cut loose
    // so nothing points into a world that is gone.
    for (PhysicsObject* o : _objects) {
        if (btBroadphaseProxy* proxy = o->object->getBroadphaseHandle())
            _pairCache->ReleasePairsOf(proxy, *_broadphase, _dispatcher.get());
        _world->removeCollisionObject(o->object.get());
    }
    _objects.clear();
    for (Collider* c : colliders) {
        c->_registered = false;
        c->_world = nullptr;
    }
    for (Rigidbody* b : bodies) {
        b->_registered = false;
        b->_world = nullptr;
    }
}

// ---------------------------------------------------------------- objects in the Bullet world

void PhysicsBackend::AddObject(PhysicsObject& o, btCollisionObject* object) {
    if (o.inWorld)
        return;
    object->setUserPointer(&o);
    // Joining (or coming back after a switch-off) is not a move: no sweep from where it was before.
    o.hasSweptFrom = false;
    // Pairing is decided by the filter callback, so every object takes part in every group.
    if (o.kind == PhysicsObject::Kind::Body)
        _world->addRigidBody(static_cast<btRigidBody*>(object), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
    else
        _world->addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    o.inWorld = true;
    o.listIndex = static_cast<int>(_objects.size());
    _objects.push_back(&o);
}

void PhysicsBackend::RemoveObject(PhysicsObject& o) {
    if (!o.inWorld)
        return;
    // Its pairs go first, found through the broadphase tree; Bullet's own removal then skips its walks of
    // every pair in the world.
    if (btBroadphaseProxy* proxy = o.object->getBroadphaseHandle())
        _pairCache->ReleasePairsOf(proxy, *_broadphase, _dispatcher.get());
    if (o.kind == PhysicsObject::Kind::Body)
        _world->removeRigidBody(o.Rigid());
    else
        _world->removeCollisionObject(o.object.get());
    o.inWorld = false;
    const size_t index = static_cast<size_t>(o.listIndex);
    _objects[index] = _objects.back();
    _objects[index]->listIndex = static_cast<int>(index);
    _objects.pop_back();
    o.listIndex = -1;
}

// ---------------------------------------------------------------- registration

void PhysicsBackend::Register(Collider& c) {
    if (c._registered)
        return;
    c._registered = true;
    c._world = &_owner;
    c._id = _nextId++;
    c._joinPose = c.WorldPose();
    c._layerSeen = c.gameObject().layer;
    c._hasJoinPose = true;
    c._listIndex = static_cast<int>(colliders.size());
    colliders.push_back(&c);
    MarkDirty(c);
}

void PhysicsBackend::Unregister(Collider& c, bool notify) {
    if (!c._registered)
        return;
    DropPairsOf(c, notify);
    DetachCollider(c);
    c._registered = false;
    c._dirty = false;
    TakeOutOfList(colliders, c);
    std::erase(_dirtyColliders, &c);
    c._shape.reset();
    c._snapshot.Clear();
}

void PhysicsBackend::MarkDirty(Collider& c) {
    if (!c._registered || c._dirty)
        return;
    c._dirty = true;
    _dirtyColliders.push_back(&c);
}

void PhysicsBackend::Register(Rigidbody& b) {
    if (b._registered)
        return;
    b._registered = true;
    b._world = &_owner;
    b._id = _nextId++;
    b._listIndex = static_cast<int>(bodies.size());
    bodies.push_back(&b);
    MarkDirty(b);
    // Colliders below may have belonged to a body higher up, or been static; they may be this body's now.
    for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>(true))
        MarkDirty(*c);
}

void PhysicsBackend::Unregister(Rigidbody& b, bool notify) {
    if (!b._registered)
        return;
    // Whatever was parked on it moves on; and it leaves the parked list itself.
    UnparkRidersOf(b);
    if (b._object)
        Unpark(*b._object, false);
    if (b._object)
        RemoveObject(*b._object);
    for (Collider* c : b._parts) {
        c->_attached = nullptr;
        c->_partIndex = -1;
        MarkDirty(*c);
    }
    b._parts.clear();
    // Triggers riding this body; most bodies carry none, and a battle has thousands of colliders.
    if (b._riderCount > 0)
        for (Collider* c : colliders)
            if (c->_attached == &b) {
                c->_attached = nullptr;
                MarkDirty(*c);
            }
    b._riderCount = 0;
    b._object.reset();
    b._registered = false;
    b._dirty = false;
    TakeOutOfList(bodies, b);
    std::erase(_dirtyBodies, &b);
}

void PhysicsBackend::MarkDirty(Rigidbody& b) {
    if (!b._registered || b._dirty)
        return;
    b._dirty = true;
    _dirtyBodies.push_back(&b);
}

Rigidbody* PhysicsBackend::FindOwner(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->Parent())
        for (const auto& component : t->gameObject().Components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->_registered)
                return body;
    return nullptr;
}

void PhysicsBackend::RecordChain(Collider& c) {
    c._snapshot.Record(c.transform());
    MarkPoseDirty(c);
}

bool PhysicsBackend::AlreadyBound(const Collider& c, Rigidbody* owner) const {
    if (!c._shape || c._attached != owner)
        return false;
    if (c._isTrigger)
        return c._object && c._object->kind == PhysicsObject::Kind::Trigger && c._object->body == owner;
    if (owner)
        return !c._object && std::find(owner->_parts.begin(), owner->_parts.end(), &c) != owner->_parts.end();
    return c._object && c._object->kind == PhysicsObject::Kind::Static;
}

void PhysicsBackend::TakeBodyOutOfWorld(Rigidbody& b) {
    if (!b._object)
        return;
    RemoveObject(*b._object);
    // The compound points at the colliders' shapes; drop it before any of them goes away.
    b._object->Rigid()->setCollisionShape(&_emptyShape);
    NoteShape(*b._object, &_emptyShape);
    b._object->compound.reset();
    b._object->parts.clear();
    b._object->first = nullptr;
    b._object->hasShape = false;
    MarkDirty(b);
}

void PhysicsBackend::DetachCollider(Collider& c) {
    if (c._object) {
        if (c._object->kind == PhysicsObject::Kind::Trigger && c._attached && c._object->body == c._attached)
            --c._attached->_riderCount;
        RemoveObject(*c._object);
        c._object.reset();
    }
    if (Rigidbody* b = c._attached) {
        auto it = std::find(b->_parts.begin(), b->_parts.end(), &c);
        if (it != b->_parts.end()) {
            b->_parts.erase(it);
            TakeBodyOutOfWorld(*b);
        }
    }
    c._attached = nullptr;
    c._partIndex = -1;
}

void PhysicsBackend::BindCollider(Collider& c) {
    Rigidbody* owner = FindOwner(c);
    const WorldPose pose = c.WorldPose();
    const bool shapeChanged = !c._shape || pose.scale != c._builtScale;
    RecordChain(c);
    if (!shapeChanged && AlreadyBound(c, owner))
        return;
    // Leave the old home first: a compound there may still point at the old shape.
    DetachCollider(c);
    if (shapeChanged) {
        c._shape = c.BuildShape(pose.scale);
        c._shape->setUserPointer(&c);
        c._builtScale = pose.scale;
    }
    c._attached = owner;
    if (owner && !c._isTrigger) {
        owner->_parts.push_back(&c);
        MarkDirty(*owner);
    } else {
        BuildColliderObject(c, owner);
    }
}

void PhysicsBackend::BuildColliderObject(Collider& c, Rigidbody* rider) {
    c._object = std::make_unique<PhysicsObject>();
    PhysicsObject& o = *c._object;
    o.kind = c._isTrigger ? PhysicsObject::Kind::Trigger : PhysicsObject::Kind::Static;
    o.id = _nextId++;
    o.parts = {&c};
    o.body = c._isTrigger ? rider : nullptr;
    if (o.body)
        ++o.body->_riderCount;
    o.hasShape = true;
    o.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *o.object;
    object.setCollisionShape(c._shape.get());
    NoteShape(o, c._shape.get());
    int flags = object.getCollisionFlags();
    if (c._isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE |
                 (rider ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    else
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    object.setCollisionFlags(flags);
    const WorldPose pose = c.WorldPose();
    object.setWorldTransform(ToBt(pose.position, pose.rotation));
    object.setInterpolationWorldTransform(object.getWorldTransform());
    o.lastPosition = pose.position;
    o.lastRotation = pose.rotation;
    // Static scenery sleeps, as Bullet's own static bodies do: it never needs a test against a sleeping
    // body. Triggers stay awake so a body that falls asleep inside one is still seen there.
    object.forceActivationState(c._isTrigger ? ACTIVE_TAG : ISLAND_SLEEPING);
    RefreshLayers(o, false);
    AddObject(o, &object);
    if (rider && c._isTrigger && c._hasJoinPose) {
        o.sweptFrom = ToBt(c._joinPose.position, c._joinPose.rotation);
        o.hasSweptFrom = true;
    }
    c._hasJoinPose = false;
}

btVector3 PhysicsBackend::InertiaFor(const Rigidbody& b, btCollisionShape& shape) const {
    // A body without colliders spins like a ball of half a metre.
    const btScalar fallback = 0.1f * b._mass;
    btVector3 inertia(fallback, fallback, fallback);
    if (&shape == &_emptyShape)
        return inertia;
    shape.calculateLocalInertia(b._mass, inertia);
    for (int i = 0; i < 3; ++i)
        if (!(inertia[i] > 1e-9f) || !std::isfinite(inertia[i]))
            inertia[i] = fallback;
    return inertia;
}

void PhysicsBackend::BuildBody(Rigidbody& b) {
    const bool first = !b._object;
    if (first) {
        b._object = std::make_unique<PhysicsObject>();
        PhysicsObject& o = *b._object;
        o.kind = PhysicsObject::Kind::Body;
        o.id = _nextId++;
        o.body = &b;
        o.bodyTransform = &b.transform();
        btRigidBody::btRigidBodyConstructionInfo info(b._mass, nullptr, &_emptyShape,
                                                      btVector3(0.1f, 0.1f, 0.1f));
        o.object = std::make_unique<btRigidBody>(info);
        // A body spins at the rate it was given until something pushes it, as in the usual game engines;
        // Bullet's implicit gyroscopic term (a tumbling plate wobbling about its axes) costs a matrix solve
        // per body and step, for debris nobody watches that closely.
        auto& rb = static_cast<btRigidBody&>(*o.object);
        rb.setFlags(rb.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    }
    PhysicsObject& o = *b._object;
    // Rebuilt (a new shape, or switched to kinematic): no longer parked, and nothing is parked on it.
    Unpark(o, true);
    UnparkRidersOf(b);
    RemoveObject(o);
    btRigidBody& rb = *o.Rigid();
    const WorldPose pose = PoseOf(b.transform());
    const btTransform bodyTransform = ToBt(pose.position, pose.rotation);

    // Shape: one collider on the body's own object, centred, is used as it is; anything else is a compound.
    rb.setCollisionShape(&_emptyShape);
    NoteShape(o, &_emptyShape);
    o.compound.reset();
    o.parts = b._parts;
    o.childOffsets.clear();
    o.childOnBody.clear();
    btCollisionShape* shape = &_emptyShape;
    if (b._parts.size() == 1 && &b._parts[0]->gameObject() == &b.gameObject() &&
        b._parts[0]->Center() == Vec3(0.f)) {
        shape = b._parts[0]->_shape.get();
        b._parts[0]->_partIndex = 0;
    } else if (!b._parts.empty()) {
        o.compound = std::make_unique<btCompoundShape>(b._parts.size() > 8);
        const btTransform toBody = bodyTransform.inverse();
        for (size_t i = 0; i < b._parts.size(); ++i) {
            Collider& part = *b._parts[i];
            const WorldPose partPose = part.WorldPose();
            const btTransform offset = toBody * ToBt(partPose.position, partPose.rotation);
            o.compound->addChildShape(offset, part._shape.get());
            o.childOffsets.push_back(offset);
            o.childOnBody.push_back(&part.gameObject() == &b.gameObject());
            part._partIndex = static_cast<int>(i);
        }
        shape = o.compound.get();
    }
    o.hasShape = !b._parts.empty();
    rb.setCollisionShape(shape);
    NoteShape(o, shape);

    const btVector3 linear = rb.getLinearVelocity(), angular = rb.getAngularVelocity();
    o.dynamic = !b._isKinematic;
    if (b._isKinematic) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMassProps(0.f, btVector3(0.f, 0.f, 0.f));
        o.motion.pose = bodyTransform;
        rb.setMotionState(&o.motion);
        rb.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
        rb.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    } else {
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setMotionState(nullptr);
        rb.setMassProps(b._mass, InertiaFor(b, *shape));
    }
    // A fast dynamic body is swept by Bullet between steps, so it stops at a thin solid instead of passing
    // it; slow ones (moving less than half their size in a step) are not swept at all.
    const float size = o.hasShape ? SmallestSize(*shape) : 0.f;
    rb.setCcdMotionThreshold(b._isKinematic ? 0.f : 0.5f * size);
    rb.setCcdSweptSphereRadius(0.4f * size);
    rb.setCenterOfMassTransform(bodyTransform);
    rb.updateInertiaTensor();
    o.bodySnapshot.Record(b.transform());
    o.lastPosition = pose.position;
    o.lastRotation = pose.rotation;
    RefreshLayers(o, false);
    AddObject(o, &rb);
    ApplySettings(b);

    if (!b._isKinematic) {
        if (first) {
            rb.setLinearVelocity(ToBt(b._velocity));
            rb.setAngularVelocity(ToBt(b._angularVelocity));
        } else {
            rb.setLinearVelocity(linear);
            rb.setAngularVelocity(angular);
        }
    }
    if (first) {
        if (b._sleepWhenBuilt) {
            rb.setActivationState(ISLAND_SLEEPING);
            rb.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
            rb.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
        } else {
            rb.activate(true);
        }
        b._sleepWhenBuilt = false;
    }
}

void PhysicsBackend::ApplySettings(Rigidbody& b) {
    if (!b._object)
        return;
    btRigidBody& rb = *b._object->Rigid();
    const float step = _owner.FixedDeltaTime();
    rb.setDamping(BulletDamping(b._drag, step), BulletDamping(b._angularDrag, step));
    if (b._sleepThreshold <= 0.f) {
        rb.setSleepingThresholds(0.f, 0.f);
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.setSleepingThresholds(b._sleepThreshold, b._sleepThreshold);
        if (rb.getActivationState() == DISABLE_DEACTIVATION)
            rb.forceActivationState(ACTIVE_TAG);
    }
    if (b._useGravity) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(_world->getGravity());
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0.f, 0.f, 0.f));
    }
    if (!b._isKinematic) {
        rb.setMassProps(b._mass, InertiaFor(b, *rb.getCollisionShape()));
        rb.updateInertiaTensor();
    }
}

void PhysicsBackend::SwitchKinematic(Rigidbody& b) {
    if (!b._object || !b._object->inWorld)
        return;
    btRigidBody& rb = *b._object->Rigid();
    // Either way the body starts the new mode at rest, where its transform is now.
    rb.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    rb.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    BuildBody(b);
    if (!b._isKinematic)
        rb.activate(true);
}

void PhysicsBackend::ApplyDampingToAll() {
    for (Rigidbody* b : bodies)
        ApplySettings(*b);
}

void PhysicsBackend::NoteShape(PhysicsObject& o, const btCollisionShape* shape) {
    o.box = shape && shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
    o.boxHalfExtents =
        o.box ? static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin() : btVector3(0.f, 0.f, 0.f);
}

void PhysicsBackend::RefreshLayers(PhysicsObject& o, bool repair) {
    o.first = o.parts.empty() ? nullptr : o.parts[0];
    o.firstId = o.first ? o.first->_id : 0;
    o.firstLayer = o.first ? o.first->_layerSeen : 0;
    const LayerTable& table = _owner.Layers();
    uint32_t bits = 0, meet = 0;
    for (const Collider* c : o.parts) {
        bits |= Layers::Mask(c->_layerSeen);
        meet |= table.MeetMask(c->_layerSeen);
    }
    if (o.parts.empty()) {
        bits = 1u;
        meet = 0xFFFFFFFFu;
    }
    if (bits == o.layerBits && meet == o.meetMask)
        return;
    o.layerBits = bits;
    o.meetMask = meet;
    // Bullet keeps a pair once its filter let it in; joining again drops the pairs and asks anew.
    if (repair && o.inWorld) {
        RemoveObject(o);
        AddObject(o, o.object.get());
    }
}

void PhysicsBackend::Flush() {
    if (_dirtyColliders.empty() && _dirtyBodies.empty())
        return;
    const std::vector<Collider*> dirtyColliders = std::move(_dirtyColliders);
    _dirtyColliders.clear();
    for (Collider* c : dirtyColliders)
        if (c->_registered && c->_dirty) {
            c->_dirty = false;
            BindCollider(*c);
        }
    // Bodies last: binding the colliders decides what their compounds hold.
    const std::vector<Rigidbody*> dirtyBodies = std::move(_dirtyBodies);
    _dirtyBodies.clear();
    for (Rigidbody* b : dirtyBodies)
        if (b->_registered && b->_dirty) {
            b->_dirty = false;
            BuildBody(*b);
        }
}

} // namespace engine::detail
