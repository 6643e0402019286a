// Each step: take up what game code moved, let Bullet simulate, hand dynamic bodies back to their
// transforms, then report contacts.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsBackend.h"

namespace engine::detail {
namespace {

bool SamePose(const WorldPose& pose, const PhysicsObject& o) {
    return pose.position == o.lastPosition && pose.rotation == o.lastRotation;
}

} // namespace

void PhysicsBackend::SyncObject(PhysicsObject& o, bool forQuery) {
    bool moved = false;
    if (o.kind == PhysicsObject::Kind::Body) {
        btRigidBody& rb = *o.Rigid();
        const Transform& transform = *o.bodyTransform;
        const TransformSnapshot::Change bodyChange = o.bodySnapshot.Update(transform);
        const bool bodyMoved = bodyChange != TransformSnapshot::Change::None;
        bool partMoved = false;
        for (size_t i = 0; o.compound && i < o.parts.size() && !partMoved; ++i)
            partMoved = !o.childOnBody[i] && PoseDirty(*o.parts[i]);
        if (!bodyMoved && !partMoved)
            return;
        const WorldPose pose = PoseOf(transform);
        const btTransform bodyTransform = ToBt(pose.position, pose.rotation);
        if (bodyChange == TransformSnapshot::Change::Reparented)
            o.bodySnapshot.Record(transform);
        if (bodyMoved && !SamePose(pose, o)) {
            // A kinematic body follows; a dynamic one was placed by game code and jumps there.
            if (!o.dynamic)
                o.motion.pose = bodyTransform;
            else
                rb.setInterpolationWorldTransform(bodyTransform);
            rb.setWorldTransform(bodyTransform);
            rb.activate(true);
            o.lastPosition = pose.position;
            o.lastRotation = pose.rotation;
            moved = true;
        }
        if (o.compound) {
            const btTransform toBody = bodyTransform.inverse();
            bool childMoved = false;
            for (size_t i = 0; i < o.parts.size(); ++i) {
                if (o.childOnBody[i])
                    continue;
                const WorldPose partPose = o.parts[i]->WorldPose();
                const btTransform offset = toBody * ToBt(partPose.position, partPose.rotation);
                if (!(offset == o.childOffsets[i])) {
                    o.compound->updateChildTransform(static_cast<int>(i), offset, false);
                    o.childOffsets[i] = offset;
                    childMoved = true;
                }
            }
            if (childMoved) {
                o.compound->recalculateLocalAabb();
                rb.activate(true);
                moved = true;
            }
        }
    } else {
        if (!PoseDirty(*o.parts[0]))
            return;
        const WorldPose pose = o.parts[0]->WorldPose();
        if (!SamePose(pose, o)) {
            o.object->setWorldTransform(ToBt(pose.position, pose.rotation));
            o.lastPosition = pose.position;
            o.lastRotation = pose.rotation;
            moved = true;
        }
    }
    // Steps refresh the boxes of awake objects themselves; a query in between needs the moved ones now, and
    // a step would leave a moved sleeper (static scenery) where its box was.
    if (moved && (forQuery || !o.object->isActive()))
        _world->updateSingleAabb(o.object.get());
}

inline void PhysicsBackend::FetchCollider(const Collider& c) {
    __builtin_prefetch(&c);
    __builtin_prefetch(&c._builtScale);
}

inline void PhysicsBackend::FetchColliderData(const Collider& c) {
    const GameObject& object = c.gameObject();
    __builtin_prefetch(&object.layer);
    __builtin_prefetch(&object.transform().localScale);
    c._snapshot.Prefetch();
}

inline void PhysicsBackend::FetchObject(const PhysicsObject& o) {
    __builtin_prefetch(&o);
    __builtin_prefetch(&o.parts);
    __builtin_prefetch(&o.bodySnapshot);
}

inline void PhysicsBackend::FetchObjectData(const PhysicsObject& o) {
    if (o.kind == PhysicsObject::Kind::Body) {
        __builtin_prefetch(&o.bodyTransform->localScale);
        __builtin_prefetch(o.object.get());
        o.bodySnapshot.Prefetch();
    } else if (!o.parts.empty()) {
        __builtin_prefetch(&o.parts[0]->_poseDirtyUntil);
    }
}

inline void PhysicsBackend::CheckCollider(Collider& c) {
    const GameObject& object = c.gameObject();
    const Transform& t = object.transform();
    if (const int layer = object.layer; layer != c._layerSeen) {
        c._layerSeen = layer;
        _layersChanged.push_back(&c);
    }
    Vec3 scale(1.f);
    switch (c._snapshot.Update(t, &scale)) {
    case TransformSnapshot::Change::None:
        break;
    case TransformSnapshot::Change::Reparented:
        MarkDirty(c); // binding takes the new snapshot
        MarkPoseDirty(c);
        break;
    case TransformSnapshot::Change::Moved:
        MarkPoseDirty(c);
        if (scale != c._builtScale)
            MarkDirty(c); // rebuilt at the new scale
        break;
    }
}

void PhysicsBackend::CheckColliders() {
    const size_t count = colliders.size();
    if (count < kFetchFrom) {
        for (Collider* c : colliders)
            CheckCollider(*c);
        return;
    }
    // A battle's thousands of colliders are each a few scattered cache lines (the collider, its object with
    // the transform, the snapshot), nearly all of which turn out not to have moved: each is fetched a few
    // colliders ahead of its turn, so the walk does not wait on memory for every one in turn.
    for (size_t i = 0; i < count; ++i) {
        if (i + kFetchAhead * 2 < count)
            FetchCollider(*colliders[i + kFetchAhead * 2]);
        if (i + kFetchAhead < count)
            FetchColliderData(*colliders[i + kFetchAhead]);
        CheckCollider(*colliders[i]);
    }
}

void PhysicsBackend::Sync(bool forQuery) {
    Flush();
    CheckColliders();
    Flush();
    if (_owner.Layers().Version() != _layersVersion) {
        _layersVersion = _owner.Layers().Version();
        const std::vector<PhysicsObject*> all = _objects; // re-pairing reorders the list
        for (PhysicsObject* o : all)
            RefreshLayers(*o, true);
    } else {
        for (Collider* c : _layersChanged)
            if (c->_registered)
                if (PhysicsObject* o = OwningObject(*c))
                    RefreshLayers(*o, true);
    }
    _layersChanged.clear();
    const size_t count = _objects.size();
    if (count < kFetchFrom) {
        for (PhysicsObject* o : _objects)
            SyncObject(*o, forQuery);
    } else {
        for (size_t i = 0; i < count; ++i) {
            if (i + kFetchAhead * 2 < count)
                FetchObject(*_objects[i + kFetchAhead * 2]);
            if (i + kFetchAhead < count)
                FetchObjectData(*_objects[i + kFetchAhead]);
            SyncObject(*_objects[i], forQuery);
        }
    }
    ++_syncsDone;
}

void PhysicsBackend::WriteBack() {
    for (PhysicsObject* o : _objects) {
        if (!o->IsDynamic())
            continue;
        btRigidBody& rb = *o->Rigid();
        if (!rb.isActive())
            continue;
        const btVector3 spin = rb.getAngularVelocity();
        const btScalar maxSpin = o->body->_maxAngularVelocity;
        if (spin.length2() > maxSpin * maxSpin)
            rb.setAngularVelocity(spin * (maxSpin / spin.length()));
        WriteBodyPose(*o);
    }
}

void PhysicsBackend::WriteBodyPose(PhysicsObject& o) {
    const btTransform& t = o.Rigid()->getWorldTransform();
    const Vec3 position = FromBt(t.getOrigin());
    const Quat rotation = glm::normalize(FromBt(t.getRotation()));
    Transform& transform = *o.bodyTransform;
    if (!transform.Parent()) {
        transform.localPosition = position;
        transform.localRotation = rotation;
        o.lastPosition = position;
        o.lastRotation = rotation;
    } else {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        // Read back what the hierarchy made of it, so rounding is not taken for a move next step.
        const WorldPose back = PoseOf(transform);
        o.lastPosition = back.position;
        o.lastRotation = back.rotation;
    }
    o.bodySnapshot.Record(transform);
}

void PhysicsBackend::Step(float seconds) {
    Sync(false);
    CarryParked();
    ++_stepStamp;
    // The world takes every body's speed as the step begins (OneSweepDynamicsWorld); a step too short for
    // Bullet to take changes no speed, so taking them afterwards gives the same.
    _velocitiesTaken = false;
    _fetchPairs = static_cast<size_t>(_pairCache->getNumOverlappingPairs()) >= kFetchFrom;
    _world->stepSimulation(seconds, 0, seconds);
    if (!_velocitiesTaken)
        for (PhysicsObject* o : _objects)
            if (o->kind == PhysicsObject::Kind::Body)
                o->velocityBeforeStep = FromBt(o->Rigid()->getLinearVelocity());
    WriteBack();
    UpdateParking(seconds);
    UpdateContacts();
    RecordSweepStarts();
    DeliverEvents();
}

} // namespace engine::detail
