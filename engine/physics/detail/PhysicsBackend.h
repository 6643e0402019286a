#pragma once
// Internal to the physics module: the Bullet world behind PhysicsWorld and the records that tie Bullet
// objects to components. Nothing outside engine/physics includes this.
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PairCache.h"
#include "engine/physics/detail/TransformSnapshot.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class PhysicsWorld;
class Rigidbody;
} // namespace engine

namespace engine::detail {

inline btVector3 ToBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 FromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(Vec3 position, Quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

using WorldPose = Collider::Pose;

// The world pose of `localPoint` in t's space, t's world rotation and its world (lossy) scale, from one
// walk up the hierarchy. Applies each ancestor's translate-rotate-scale in turn, so it agrees exactly with
// Transform::TransformPoint even under non-uniform scale, without building matrices.
inline WorldPose PoseOf(const Transform& t, Vec3 localPoint = Vec3(0.f)) {
    WorldPose pose;
    Vec3 x = localPoint;
    Quat rotation(1.f, 0.f, 0.f, 0.f);
    Vec3 scale(1.f);
    for (const Transform* p = &t; p; p = p->Parent()) {
        x = p->localPosition + p->localRotation * (p->localScale * x);
        rotation = p->localRotation * rotation;
        scale = p->localScale * scale;
    }
    pose.position = x;
    pose.rotation = rotation;
    pose.scale = scale;
    return pose;
}

// Hands Bullet the pose a kinematic body should have at the next step; Bullet derives its velocity from it.
class KinematicMotionState : public btMotionState {
public:
    void getWorldTransform(btTransform& out) const override { out = pose; }
    void setWorldTransform(const btTransform&) override {}
    btTransform pose = btTransform::getIdentity();
};

// One Bullet collision object and what it stands for: a Rigidbody with its solid colliders, a static
// collider, or a trigger collider.
struct alignas(64) PhysicsObject {
    enum class Kind { Body, Static, Trigger };
    // What the pair filter and the trigger test read of every pair at every step comes first, in one cache
    // line: a battle has thousands of lasting pairs, each of which would otherwise pull in several lines of
    // an object that is mostly bookkeeping. For the trigger test: whether the shape is a box and its half
    // size, and the first collider with its id and layer, so that it need not visit the shape and the
    // collider as well.
    Kind kind = Kind::Static;
    // A body that is not kinematic, as it was built (BuildBody is where a switch takes effect); kept here so
    // the walks over every object need not visit each Rigidbody to ask.
    bool dynamic = false;
    bool hasShape = false;
    bool box = false;
    int firstLayer = 0;
    uint32_t firstId = 0;
    // The layers of its colliders (bits), and the layers any of them meets; for the pair filter.
    uint32_t layerBits = 1u;
    uint32_t meetMask = 0xFFFFFFFFu;
    Collider* first = nullptr;
    Rigidbody* body = nullptr;                 // the body, or the body a trigger rides on
    Transform* bodyTransform = nullptr;        // bodies: the body's own transform, which never changes
    std::unique_ptr<btCollisionObject> object; // a btRigidBody for bodies
    btVector3 boxHalfExtents{0.f, 0.f, 0.f};
    // The world pose as the trigger test last looked at it, the step it did, and the step since which the
    // pose has been what it is: a pair of boxes neither of which moved since its last test keeps its answer.
    btTransform poseSeen = btTransform::getIdentity();
    uint64_t poseLookedAt = 0;
    uint64_t poseSince = 0;

    // Kinematic bodies: the pose the body last stood still in and the speeds Bullet worked out from that.
    btTransform stillPose = btTransform::getIdentity();
    btVector3 stillLinear{0.f, 0.f, 0.f};
    btVector3 stillAngular{0.f, 0.f, 0.f};
    bool stillKnown = false;

    uint32_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    KinematicMotionState motion;
    // Colliders in the shape's child order (bodies), or the one collider.
    std::vector<Collider*> parts;
    std::vector<btTransform> childOffsets; // compound children's last placement in the body frame
    std::vector<bool> childOnBody;         // the child sits on the body's own object (placement fixed)
    bool inWorld = false;
    int listIndex = -1;
    // The pose last given to or read from Bullet: a transform that differs was moved by game code.
    Vec3 lastPosition{0.f};
    Quat lastRotation{1.f, 0.f, 0.f, 0.f};
    bool wokenByMove = false;
    Vec3 velocityBeforeStep{0.f};
    // Triggers riding a body: where the shape stood after the last step, the start of this step's sweep.
    btTransform sweptFrom = btTransform::getIdentity();
    bool hasSweptFrom = false;
    TransformSnapshot bodySnapshot; // bodies: the body's transform chain when last taken up
    // Resting on a moving kinematic body (PhysicsParking.cpp): the one it rested on this step, how long it
    // has rested there, and once parked, where it sits in that body's frame.
    Rigidbody* restingOn = nullptr;
    bool restingOnMany = false;
    uint64_t restStamp = 0;
    float restTime = 0.f;
    bool parked = false;
    Rigidbody* support = nullptr;
    btTransform onSupport = btTransform::getIdentity();
    int bulletPairs = 0; // pairs of it in Bullet's pair cache (PairCache keeps the count)

    btRigidBody* Rigid() const {
        return kind == Kind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr;
    }
    bool IsDynamic() const { return dynamic; }
    // The collider for a shape index Bullet reports (a compound child, or -1 for a single shape).
    Collider* Part(int index) const;
};

// The smallest side of the box around a shape: how far it can move in a step before it may skip something.
inline float SmallestSize(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    return std::min({size.x(), size.y(), size.z()});
}

// The object a Bullet collision object, or its broadphase proxy, stands for; every one of our world
// carries it.
inline PhysicsObject* ObjectOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsObject*>(o->getUserPointer()) : nullptr;
}
inline PhysicsObject* ObjectOf(const btBroadphaseProxy* proxy) {
    return proxy ? ObjectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)) : nullptr;
}

class PhysicsBackend;

// The walks over every collider, object and body ask memory for what they will read this many ahead (and
// the pointers leading there twice as far ahead): a hint to the processor, changing nothing else.
inline constexpr size_t kFetchAhead = 6;
// Only walks this long fetch ahead: a smaller world stays in the cache, where the asking is pure cost.
inline constexpr size_t kFetchFrom = 1024;
// Bullet keeps these fields of its objects protected; their addresses are all such a fetch needs.
struct BulletFields : btCollisionObject {
    static constexpr int btCollisionObject::*activation = &BulletFields::m_activationState1;
    static constexpr void* btCollisionObject::*user = &BulletFields::m_userObjectPointer;
};

// Bullet's dispatcher, knowing the backend its pair callback reports to.
class BackendDispatcher final : public btCollisionDispatcher {
public:
    BackendDispatcher(btCollisionConfiguration* configuration, PhysicsBackend& backend_)
        : btCollisionDispatcher(configuration), backend(backend_) {}
    PhysicsBackend& backend;
};

// Whether two objects' shapes are worth a narrow-phase test (the pair filter's rule, also used by sweeps).
bool ShouldMeet(const PhysicsObject& a, const PhysicsObject& b);

class PhysicsBackend {
public:
    explicit PhysicsBackend(PhysicsWorld& owner);
    ~PhysicsBackend();
    PhysicsBackend(const PhysicsBackend&) = delete;
    PhysicsBackend& operator=(const PhysicsBackend&) = delete;

    btDiscreteDynamicsWorld& World() { return *_world; }
    // Bullet's test for a pair of compound children (shapes carry their collider): their layers meet.
    static bool ChildrenMeet(const btCollisionShape* s0, const btCollisionShape* s1);

    // ---- Components joining and leaving (PhysicsBackend.cpp) ----
    void Register(Collider& c);
    // `notify`: tell the other side of every overlap that it ended (a collider switched off or destroyed
    // during play); false during tear-down, when nobody should hear from the scene any more.
    void Unregister(Collider& c, bool notify);
    void MarkDirty(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b, bool notify);
    void MarkDirty(Rigidbody& b);
    // Builds whatever registration left pending.
    void Flush();
    // Settings of a built body, after a setter changed them.
    void ApplySettings(Rigidbody& b);
    void SwitchKinematic(Rigidbody& b);
    void ApplyDampingToAll();

    // ---- Stepping (PhysicsBackend.cpp) ----
    // Takes up moved transforms. Queries also refresh the broadphase boxes of what moved.
    void Sync(bool forQuery);
    void Step(float seconds);

    // ---- Contacts (PhysicsContacts.cpp) ----
    void UpdateContacts();
    // Bullet's pair callback: overlaps of trigger boxes by a yes-or-no test (TriggerOverlaps.cpp).
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    void DeliverEvents();
    // Asks memory for what the pair callback will read of the pairs a few places on in Bullet's array.
    [[gnu::always_inline]] inline void FetchPairsAhead(const btBroadphasePair& pair) const;

    // ---- Queries (PhysicsQueries.cpp) ----
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask, bool triggers);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, bool triggers);
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, uint32_t layerMask, bool triggers);
    void PrepareQuery();

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;

private:
    struct Pair {
        uint64_t key; // lower id << 32 | higher id
        bool trigger;
        Collider* a; // the collider with the lower id
        Collider* b;
        int manifold; // index into this step's manifolds, for the contact details; -1 when swept
        // Where along its sweep a fast trigger first touched (0 = at the last step, 1 = now); 1 for
        // overlaps found where the shapes stand.
        float toi = 1.f;
        // Whether each side has been told of the overlap; only a side that heard the entry hears the exit.
        bool enteredA = false;
        bool enteredB = false;
        bool operator<(const Pair& o) const {
            if (key != o.key)
                return key < o.key;
            return trigger != o.trigger ? trigger < o.trigger : manifold < o.manifold;
        }
        bool SameAs(const Pair& o) const { return key == o.key && trigger == o.trigger; }
        // Order of the pairs themselves, whichever manifold reported them.
        bool Precedes(const Pair& o) const { return key != o.key ? key < o.key : trigger < o.trigger; }
    };
    struct Event {
        enum class Type { TriggerEnter, TriggerExit, CollisionEnter };
        Type type = Type::TriggerEnter;
        Collider* a = nullptr;
        Collider* b = nullptr;
        Collision seenByA; // collisions only
        Collision seenByB;
        uint64_t key = 0;
        float toi = 1.f;       // entries: where along a sweep they happened
        bool enteredA = false; // exits: which sides heard the entry
        bool enteredB = false;
        // A hook may destroy a collider on the spot; these tell before it is touched again.
        std::weak_ptr<const void> lifeA;
        std::weak_ptr<const void> lifeB;
    };

    // Swap-and-pop out of the world's list: leaving costs the same however much the world holds.
    template <class T> static void TakeOutOfList(std::vector<T*>& list, T& item) {
        const size_t index = static_cast<size_t>(item._listIndex);
        if (index < list.size() && list[index] == &item) {
            list[index] = list.back();
            list[index]->_listIndex = static_cast<int>(index);
            list.pop_back();
        }
        item._listIndex = -1;
    }
    void AddObject(PhysicsObject& o, btCollisionObject* object);
    void RemoveObject(PhysicsObject& o);
    void BindCollider(Collider& c);
    void DetachCollider(Collider& c);
    void BuildColliderObject(Collider& c, Rigidbody* rider);
    void BuildBody(Rigidbody& b);
    void TakeBodyOutOfWorld(Rigidbody& b);
    Rigidbody* FindOwner(const Collider& c) const;
    // Notes what moved since the last sync and re-binds colliders that were re-parented or rescaled.
    void CheckColliders();
    [[gnu::always_inline]] inline void CheckCollider(Collider& c);
    // Inlined always: a fetch changes nothing the compiler can see, so a call to one is dropped as unneeded.
    [[gnu::always_inline]] static inline void FetchCollider(const Collider& c);
    [[gnu::always_inline]] static inline void FetchColliderData(const Collider& c);
    [[gnu::always_inline]] static inline void FetchObject(const PhysicsObject& o);
    [[gnu::always_inline]] static inline void FetchObjectData(const PhysicsObject& o);
    void RecordChain(Collider& c);
    // The collider moved: it is taken up by the sync under way, or the next one.
    void MarkPoseDirty(Collider& c) const { c._poseDirtyUntil = _syncsDone + 1; }
    bool PoseDirty(const Collider& c) const { return c._poseDirtyUntil > _syncsDone; }
    bool AlreadyBound(const Collider& c, Rigidbody* owner) const;
    btVector3 InertiaFor(const Rigidbody& b, btCollisionShape& shape) const;
    void SyncObject(PhysicsObject& o, bool forQuery);
    // Takes up the layers of the object's colliders; re-pairs it in Bullet when they changed.
    void RefreshLayers(PhysicsObject& o, bool repair);
    // Takes up the shape the object was given.
    static void NoteShape(PhysicsObject& o, const btCollisionShape* shape);
    void WriteBack();
    void WriteBodyPose(PhysicsObject& o);

    // Parking (PhysicsParking.cpp): a dynamic body at rest on a moving kinematic one (debris on a sailing,
    // bobbing deck) would never fall asleep, since the deck under it never stops. After resting there for
    // the sleep time it is put to sleep in the deck's frame and carried with it, until something wakes it.
    void CarryParked();
    void UpdateParking(float seconds);
    void Park(PhysicsObject& o, Rigidbody& support);
    void Unpark(PhysicsObject& o, bool wake);
    void UnparkRidersOf(const Rigidbody& support);

public:
    // Before game code pushes a body or sets its speed: a parked one becomes a moving body again first.
    void WakeParked(Rigidbody& b);

private:
    // Still a kinematic body in the world, that something may be parked on.
    static bool Supports(const Rigidbody* support);

    Collision MakeCollision(const Pair& pair, bool forA) const;
    Pair* FindPair(uint64_t key, bool trigger);
    PhysicsObject* OwningObject(const Collider& c) const;
    void DropPairsOf(Collider& c, bool notify);
    void Deliver(const Event& e);
    static bool Alive(const std::weak_ptr<const void>& life, const Collider* c);
    void DeliverTo(Collider& receiver, Collider& other, Event::Type type, const Collision* collision);

    // Overlaps of trigger boxes (TriggerOverlaps.cpp). NearCallback hands on only where a pair's answer
    // changed; the pairs leaving Bullet's cache report theirs there; the standing overlaps follow from both.
    bool Counts(const PhysicsObject& a, const PhysicsObject& b) const;
    static bool MovedSince(PhysicsObject& o, uint64_t tested, uint64_t step);
    void NoteOverlapChange(const PhysicsObject& a, const PhysicsObject& b, int change);
    // Takes up the changes; `began` and `ended` get the overlaps that began and ended, sorted.
    void UpdateStandingOverlaps(std::vector<Pair>& began, std::vector<Pair>& ended);
    // Whether the overlap stood at the last step (while this step's changes are being taken up).
    bool StoodBefore(uint64_t key) const;
    // Whether the pair touched at the last step, while this step's are being found (PhysicsSweeps.cpp).
    bool TouchedAtLastStep(uint64_t key) const;
    Pair* FindStanding(uint64_t key);
    // Fast movers (PhysicsSweeps.cpp). Adds to `found` the overlaps a fast trigger passed through between
    // the last step and this one; returns whether it added any.
    bool AddSweptPairs(std::vector<Pair>& found);
    // Remembers where every trigger riding a body stands, the start of the next step's sweep.
    void RecordSweepStarts();

    PhysicsWorld& _owner;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<BackendDispatcher> _dispatcher;
    std::unique_ptr<PairCache> _pairCache; // before the broadphase, which uses it to the end
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    btEmptyShape _emptyShape;

    std::vector<PhysicsObject*> _objects; // in the Bullet world
    std::vector<Collider*> _dirtyColliders;
    std::vector<Rigidbody*> _dirtyBodies;
    std::vector<Collider*> _layersChanged; // since the last sync
    uint64_t _layersVersion = 0;           // of the table, when last taken up
    uint32_t _nextId = 1;

    std::vector<Pair> _pairs; // touching now, sorted, but for the standing overlaps of trigger boxes
    std::vector<Pair> _scratch;
    struct OverlapChange {
        uint64_t key;
        int change;  // +1 began, -1 ended
        Collider* a; // with the lower id; only for a beginning
        Collider* b;
    };
    struct StandingOverlap {
        Pair pair;
        int count; // Bullet pairs counting it (one, unless a pair is being made anew)
    };
    std::vector<OverlapChange> _overlapChanges; // since the last step's contacts
    // Trigger boxes overlapping now, sorted by key; kept apart from the other pairs, so that the thousands
    // that last are not copied and walked again at every step.
    std::vector<StandingOverlap> _standing;
    std::vector<StandingOverlap> _standingScratch;
    std::vector<Pair> _began; // this step's changes to the standing ones, sorted
    std::vector<Pair> _ended;
    std::vector<Event> _stepEvents; // the other pairs' entries and exits, before both kinds are merged
    std::vector<PhysicsObject*> _parked;
    uint64_t _restStamp = 0;
    uint64_t _stepStamp = 0;       // steps taken, counting from 1
    bool _velocitiesTaken = false; // this step's speeds before the step are in the bodies' records
    bool _fetchPairs = false;      // this step's pair walk is long enough to fetch ahead
    uint64_t _syncsDone = 0; // syncs finished: the colliders marked moved before the last one are taken up
    std::deque<Event> _events;
    bool _delivering = false;
};

} // namespace engine::detail
