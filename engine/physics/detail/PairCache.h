#pragma once
// Internal to the physics module: Bullet's hashed pair cache, taught to let go of one object's pairs without
// walking every pair of the world.
//
// Bullet takes an object out by walking the whole cache twice (once to free the pair's contact state, once
// to drop the pairs). A battle holds thousands of pairs (every ship part stands in the sea and in the debris
// volume), and a level switches thousands of parts to kinematic as it starts, each a removal: the walks made
// building and leaving a large level grow with the square of the fleet. The cache counts each object's pairs
// and finds them through the broadphase tree instead, then gives them up in exactly the order Bullet's walks
// would, so the pair and contact lists come out the same and the simulation does not change.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <cstdint>
#include <vector>

namespace engine::detail {

// What the trigger test keeps on a Bullet pair (the pair's spare field, zero on a new pair): the two boxes
// overlapped when last tested, the overlap is counted among the standing ones, and above those the step of
// the last test (TriggerOverlaps.cpp).
inline constexpr uintptr_t kPairBoxesOverlap = 1;
inline constexpr uintptr_t kPairOverlapCounted = 2;
inline constexpr int kPairTestedShift = 2;

class PairCache final : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    // Bullet's walks, skipped for an object known to have no pairs left.
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    // Frees and drops every pair of `proxy`, whose leaf must still be in `broadphase`'s tree, as Bullet's
    // removal of the object would. False, with nothing changed, when the tree does not account for all of
    // them (a pair whose boxes parted a few steps ago and that the broadphase has not yet swept up); the
    // object's removal then walks the cache as usual.
    bool ReleasePairsOf(btBroadphaseProxy* proxy, btDbvtBroadphase& broadphase, btDispatcher* dispatcher);

    // The standing trigger overlaps (pairs marked counted) that left the cache since last asked, by key.
    std::vector<uint64_t>& EndedOverlaps() { return _endedOverlaps; }

private:
    std::vector<int> _found; // indices of the object's pairs in the cache's array
    std::vector<uint64_t> _endedOverlaps;
};

} // namespace engine::detail
