// Triggers only ask whether two shapes overlap, never where or how deep. Bullet's narrow phase answers the
// second question too: for two boxes it clips faces into up to eight contact points and keeps them in a
// manifold, which in a battle is most of the step (every ship part and every loose piece sits inside the
// play area's debris volume, and the hulls stand in the sea's trigger all the time). Between two single
// boxes the separating-axis test gives the yes or no for a fraction of that; the answer is kept on
// Bullet's pair, so a pair Bullet skips because neither side moved keeps its last answer, as a manifold
// would keep its points.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsBackend.h"

#include <cmath>
#include <cstring>

namespace engine::detail {
namespace {

// The separating-axis test for two oriented boxes: the three face normals of each and the nine edge
// crosses. Touching counts as overlapping, as a contact at distance 0 does.
bool BoxesOverlap(const btTransform& ta, const btVector3& ha, const btTransform& tb, const btVector3& hb) {
    // B's axes and centre in A's frame.
    const btMatrix3x3 r = ta.getBasis().transposeTimes(tb.getBasis());
    const btVector3 t = (tb.getOrigin() - ta.getOrigin()) * ta.getBasis();
    // The small allowance keeps near-parallel edges (a cross of almost nothing) from false separations.
    constexpr btScalar kParallel = 1e-6f;
    btScalar a[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            a[i][j] = std::fabs(r[i][j]) + kParallel;
    // A's face normals; on the way, whether B lies wholly inside A, as a piece inside the play area does.
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = hb[0] * a[i][0] + hb[1] * a[i][1] + hb[2] * a[i][2];
        if (std::fabs(t[i]) > ha[i] + rb)
            return false;
        inside = inside && std::fabs(t[i]) + rb <= ha[i];
    }
    if (inside)
        return true;
    // B's face normals; on the way, whether A lies wholly inside B, as a ship's part inside its hit box does.
    inside = true;
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = ha[0] * a[0][j] + ha[1] * a[1][j] + ha[2] * a[2][j];
        const btScalar along = std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
        if (along > ra + hb[j])
            return false;
        inside = inside && along + ra <= hb[j];
    }
    if (inside)
        return true;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis A_i x B_j.
            const btScalar ra = ha[i1] * a[i2][j] + ha[i2] * a[i1][j];
            const btScalar rb = hb[j1] * a[i][j2] + hb[j2] * a[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb)
                return false;
        }
    }
    return true;
}

} // namespace

inline void PhysicsBackend::FetchPairsAhead(const btBroadphasePair& pair) const {
    // Bullet walks its pair array in order; each pair leads through both proxies and collision objects to
    // our records, three scattered reads in a row, most of which the step before did not keep in cache.
    // Each is asked for while the pairs ahead are still on their way: the proxies furthest ahead, the
    // objects they point at nearer, our records and poses nearest.
    const btBroadphasePairArray& pairs = _pairCache->getOverlappingPairArray();
    const ptrdiff_t count = pairs.size();
    if (count == 0)
        return;
    // A pair from elsewhere (none is, today) has no pairs ahead of it.
    const btBroadphasePair* first = &pairs[0];
    const auto at = reinterpret_cast<uintptr_t>(&pair), base = reinterpret_cast<uintptr_t>(first);
    if (at < base || at >= base + static_cast<uintptr_t>(count) * sizeof(btBroadphasePair))
        return;
    const auto index = static_cast<ptrdiff_t>((at - base) / sizeof(btBroadphasePair));
    if (const ptrdiff_t far = index + static_cast<ptrdiff_t>(kFetchAhead) * 3; far < count) {
        __builtin_prefetch(first[far].m_pProxy0);
        __builtin_prefetch(first[far].m_pProxy1);
    }
    if (const ptrdiff_t mid = index + static_cast<ptrdiff_t>(kFetchAhead) * 2; mid < count) {
        for (const btBroadphaseProxy* proxy : {first[mid].m_pProxy0, first[mid].m_pProxy1})
            __builtin_prefetch(
                &(static_cast<const btCollisionObject*>(proxy->m_clientObject)->*BulletFields::user));
    }
    if (const ptrdiff_t near = index + static_cast<ptrdiff_t>(kFetchAhead); near < count) {
        for (const btBroadphaseProxy* proxy : {first[near].m_pProxy0, first[near].m_pProxy1}) {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (const PhysicsObject* o = ObjectOf(object)) {
                __builtin_prefetch(o);
                __builtin_prefetch(&o->poseSeen);
                __builtin_prefetch(&o->poseLookedAt);
                __builtin_prefetch(&object->getWorldTransform());
            }
        }
    }
}

void PhysicsBackend::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                  const btDispatcherInfo& info) {
    PhysicsBackend& backend = static_cast<BackendDispatcher&>(dispatcher).backend;
    if (backend._fetchPairs)
        backend.FetchPairsAhead(pair);
    PhysicsObject* o0 = ObjectOf(pair.m_pProxy0);
    PhysicsObject* o1 = ObjectOf(pair.m_pProxy1);
    const bool trigger =
        o0 && o1 && (o0->kind == PhysicsObject::Kind::Trigger || o1->kind == PhysicsObject::Kind::Trigger);
    const uintptr_t marks = reinterpret_cast<uintptr_t>(pair.m_internalInfo1);
    if (!trigger || !o0->box || !o1->box) {
        // Shapes never stop being boxes while paired (a new shape means a new pair); should one, its standing
        // overlap ends here.
        if (marks & kPairOverlapCounted) {
            backend.NoteOverlapChange(*o0, *o1, -1);
            pair.m_internalInfo1 = nullptr;
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    const btCollisionObject& a = *o0->object;
    const btCollisionObject& b = *o1->object;
    // Neither side moved since the pair was last tested (a building's parts in its hit box, a trigger always
    // being awake), or neither side is awake: the last answer stands. Poses first: they are what the test
    // reads anyway, where Bullet's question would pull in more of both objects.
    bool overlap = marks & kPairBoxesOverlap;
    const uint64_t step = backend._stepStamp;
    uint64_t tested = marks >> kPairTestedShift;
    // Both sides are looked at whenever a test is in question, so that the poses they were last seen in are
    // the ones the last test used, or later ones.
    const auto moved = [&] {
        const bool moved0 = MovedSince(*o0, tested, step);
        const bool moved1 = MovedSince(*o1, tested, step);
        return moved0 || moved1 || tested == 0;
    };
    if (moved() && dispatcher.needsCollision(&a, &b)) {
        // A pair that was tested the long way before (shapes rebuilt as boxes) drops its manifold.
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        overlap = BoxesOverlap(a.getWorldTransform(), o0->boxHalfExtents, b.getWorldTransform(),
                               o1->boxHalfExtents);
        tested = step;
    }
    // Only a change is handed on, while the pair is at hand: a battle's thousands of lasting overlaps (every
    // hull in the sea and in the debris volume) stay where they are in the list of standing ones.
    const bool counted = overlap && backend.Counts(*o0, *o1);
    if (counted != bool(marks & kPairOverlapCounted))
        backend.NoteOverlapChange(*o0, *o1, counted ? 1 : -1);
    pair.m_internalInfo1 = reinterpret_cast<void*>(
        static_cast<uintptr_t>(tested << kPairTestedShift | (overlap ? kPairBoxesOverlap : 0) |
                               (counted ? kPairOverlapCounted : 0)));
}

bool PhysicsBackend::MovedSince(PhysicsObject& o, uint64_t tested, uint64_t step) {
    // Looked at once a step, by whichever of its pairs comes first: the pose is compared whole, so a move by
    // any hand (a step, game code, a parked body carried along) is seen.
    if (o.poseLookedAt != step) {
        o.poseLookedAt = step;
        const btTransform& pose = o.object->getWorldTransform();
        if (std::memcmp(&pose, &o.poseSeen, sizeof(btTransform)) != 0) {
            o.poseSeen = pose;
            o.poseSince = step;
        }
    }
    return o.poseSince > tested;
}

bool PhysicsBackend::Counts(const PhysicsObject& a, const PhysicsObject& b) const {
    return a.first && b.first && a.first != b.first && _owner.Layers().Meet(a.firstLayer, b.firstLayer);
}

void PhysicsBackend::NoteOverlapChange(const PhysicsObject& a, const PhysicsObject& b, int change) {
    const bool aFirst = a.firstId < b.firstId;
    const PhysicsObject& lower = aFirst ? a : b;
    const PhysicsObject& higher = aFirst ? b : a;
    _overlapChanges.push_back(
        {static_cast<uint64_t>(lower.firstId) << 32 | higher.firstId, change, lower.first, higher.first});
}

void PhysicsBackend::UpdateStandingOverlaps(std::vector<Pair>& began, std::vector<Pair>& ended) {
    for (const uint64_t key : _pairCache->EndedOverlaps())
        _overlapChanges.push_back({key, -1, nullptr, nullptr});
    _pairCache->EndedOverlaps().clear();
    if (_overlapChanges.empty())
        return;
    // In the order they came, per key: a pair dropped and made anew (an object rebuilt) nets out.
    std::stable_sort(_overlapChanges.begin(), _overlapChanges.end(),
                     [](const OverlapChange& x, const OverlapChange& y) { return x.key < y.key; });
    _standingScratch.clear();
    size_t i = 0;
    for (size_t j = 0; j < _overlapChanges.size();) {
        const uint64_t key = _overlapChanges[j].key;
        while (i < _standing.size() && _standing[i].pair.key < key)
            _standingScratch.push_back(_standing[i++]);
        StandingOverlap entry{{key, true, nullptr, nullptr, -1}, 0};
        const bool stood = i < _standing.size() && _standing[i].pair.key == key;
        if (stood)
            entry = _standing[i++];
        for (; j < _overlapChanges.size() && _overlapChanges[j].key == key; ++j) {
            const OverlapChange& change = _overlapChanges[j];
            entry.count += change.change;
            if (change.a) {
                entry.pair.a = change.a;
                entry.pair.b = change.b;
            }
        }
        // An overlap whose collider left the world was dropped with it; its pair leaving later is no news.
        const bool stands = entry.count > 0 && entry.pair.a;
        if (stands)
            _standingScratch.push_back(entry);
        if (stands && !stood)
            began.push_back(entry.pair);
        else if (stood && !stands)
            ended.push_back(entry.pair);
    }
    _standingScratch.insert(_standingScratch.end(), _standing.begin() + static_cast<std::ptrdiff_t>(i),
                            _standing.end());
    _standing.swap(_standingScratch);
    _overlapChanges.clear();
}

} // namespace engine::detail
