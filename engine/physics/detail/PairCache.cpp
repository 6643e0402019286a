#include "engine/physics/detail/PairCache.h"

#include "engine/physics/detail/PhysicsBackend.h"

#include <algorithm>

namespace engine::detail {
namespace {

void CountPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, int change) {
    if (PhysicsObject* o = ObjectOf(proxy0))
        o->bulletPairs += change;
    if (PhysicsObject* o = ObjectOf(proxy1))
        o->bulletPairs += change;
}

bool KnownToHaveNoPairs(const btBroadphaseProxy* proxy) {
    const PhysicsObject* o = ObjectOf(proxy);
    return o && o->bulletPairs == 0;
}

// Collects the cache's pairs of one proxy among the leaves whose boxes meet its own.
struct PairsInTree final : btDbvt::ICollide {
    PairsInTree(btHashedOverlappingPairCache& cache_, btBroadphaseProxy* self_, std::vector<int>& found_)
        : cache(cache_), self(self_), found(found_) {}
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btBroadphaseProxy*>(leaf->data);
        if (other == self)
            return;
        if (const btBroadphasePair* pair = cache.findPair(self, other))
            found.push_back(static_cast<int>(pair - cache.getOverlappingPairArrayPtr()));
    }
    btHashedOverlappingPairCache& cache;
    btBroadphaseProxy* self;
    std::vector<int>& found;
};

} // namespace

btBroadphasePair* PairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (getNumOverlappingPairs() > before)
        CountPair(proxy0, proxy1, 1);
    return pair;
}

void* PairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                       btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (getNumOverlappingPairs() < before) {
        CountPair(proxy0, proxy1, -1);
        // Bullet hands back the pair's spare field, which carries the trigger test's marks.
        if (reinterpret_cast<uintptr_t>(info) & kPairOverlapCounted) {
            const PhysicsObject* a = ObjectOf(proxy0);
            const PhysicsObject* b = ObjectOf(proxy1);
            if (a && b)
                _endedOverlaps.push_back(static_cast<uint64_t>(std::min(a->firstId, b->firstId)) << 32 |
                                         std::max(a->firstId, b->firstId));
        }
    }
    return info;
}

void PairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!KnownToHaveNoPairs(proxy))
        btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
}

void PairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (!KnownToHaveNoPairs(proxy))
        btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
}

bool PairCache::ReleasePairsOf(btBroadphaseProxy* proxy, btDbvtBroadphase& broadphase,
                               btDispatcher* dispatcher) {
    const PhysicsObject* object = ObjectOf(proxy);
    if (!object)
        return false;
    if (object->bulletPairs == 0)
        return true;
    // A pair lives while the two leaves' boxes meet, so the tree finds all of them but those the broadphase
    // has not yet noticed parting; the count tells whether any such is left.
    const btDbvtVolume& volume = static_cast<btDbvtProxy*>(proxy)->leaf->volume;
    _found.clear();
    PairsInTree collect(*this, proxy, _found);
    for (btDbvt& set : broadphase.m_sets)
        set.collideTV(set.m_root, volume, collect);
    if (static_cast<int>(_found.size()) != object->bulletPairs)
        return false;
    std::sort(_found.begin(), _found.end());
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    // Bullet's first walk frees the pairs' contact state in array order (which decides the order manifolds
    // leave the dispatcher's list).
    for (const int index : _found)
        cleanOverlappingPair(pairs[index], dispatcher);
    // Its second walk drops them: each removal moves the last pair into the hole and looks at the hole
    // again, so when the moved pair is one of the object's own it goes next, from the same place.
    size_t head = 0, tail = _found.size();
    while (head < tail) {
        const int index = _found[head];
        const int last = pairs.size() - 1;
        btBroadphasePair& pair = pairs[index];
        removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        if (index != last && _found[tail - 1] == last)
            --tail;
        else
            ++head;
    }
    return true;
}

} // namespace engine::detail
