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
        const Transform& transform = o.body->transform();
        const TransformSnapshot::Change bodyChange = o.bodySnapshot.Update(transform);
        const bool bodyMoved = bodyChange != TransformSnapshot::Change::None;
        bool partMoved = false;
        for (size_t i = 0; o.compound && i < o.parts.size() && !partMoved; ++i)
            partMoved = !o.childOnBody[i] && o.parts[i]->_poseDirty;
        if (!bodyMoved && !partMoved)
            return;
        const WorldPose pose = PoseOf(transform);
        const btTransform bodyTransform = ToBt(pose.position, pose.rotation);
        if (bodyChange == TransformSnapshot::Change::Reparented)
            o.bodySnapshot.Record(transform);
        if (bodyMoved && !SamePose(pose, o)) {
            // A kinematic body follows; a dynamic one was placed by game code and jumps there.
            if (o.body->IsKinematic())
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
        if (!o.parts[0]->_poseDirty)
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

void PhysicsBackend::CheckColliders() {
    for (Collider* c : colliders) {
        const Transform& t = c->transform();
        if (const int layer = t.gameObject().layer; layer != c->_layerSeen) {
            c->_layerSeen = layer;
            _layersChanged.push_back(c);
        }
        Vec3 scale(1.f);
        switch (c->_snapshot.Update(t, &scale)) {
        case TransformSnapshot::Change::None:
            break;
        case TransformSnapshot::Change::Reparented:
            MarkDirty(*c); // binding takes the new snapshot
            c->_poseDirty = true;
            break;
        case TransformSnapshot::Change::Moved:
            c->_poseDirty = true;
            if (scale != c->_builtScale)
                MarkDirty(*c); // rebuilt at the new scale
            break;
        }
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
    for (PhysicsObject* o : _objects)
        SyncObject(*o, forQuery);
    for (Collider* c : colliders)
        c->_poseDirty = false;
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
    Transform& transform = o.body->transform();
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
    for (PhysicsObject* o : _objects)
        if (o->kind == PhysicsObject::Kind::Body)
            o->velocityBeforeStep = FromBt(o->Rigid()->getLinearVelocity());
    ++_stepStamp;
    _world->stepSimulation(seconds, 0, seconds);
    WriteBack();
    UpdateParking(seconds);
    UpdateContacts();
    RecordSweepStarts();
    DeliverEvents();
}

} // namespace engine::detail
