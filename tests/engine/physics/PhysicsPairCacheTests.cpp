// The pair cache lets go of an object's pairs through the broadphase tree instead of Bullet's walks over
// every pair. It must leave Bullet exactly where its own removal would: the same pairs in the same order,
// the same manifolds in the same order, and so the same simulation afterwards. Two bare Bullet worlds are
// built alike, one with Bullet's own cache and one with ours, and compared after every removal.
#include "engine/physics/detail/PairCache.h"
#include "engine/physics/detail/PhysicsBackend.h"

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using engine::detail::PairCache;
using engine::detail::PhysicsObject;

class PairWorld {
public:
    explicit PairWorld(bool ours)
        : _dispatcher(&_configuration), _cache(ours ? std::make_unique<PairCache>() : nullptr),
          _broadphase(_cache.get()), _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
        _world.setGravity(btVector3(0.f, -9.81f, 0.f));
        // A box round the whole scene that everything stands in, as a level's debris volume does.
        Add(btVector3(0.f, 10.f, 0.f), btVector3(60.f, 30.f, 60.f), 0.f, true);
        Add(btVector3(0.f, -1.f, 0.f), btVector3(60.f, 1.f, 60.f), 0.f, false);
        // Crates in touching rows, falling onto each other and the ground.
        for (int i = 0; i < 48; ++i)
            Add(btVector3(static_cast<float>(i % 8) * 1.9f - 7.f, 1.f + static_cast<float>(i / 8) * 1.1f,
                          static_cast<float>(i % 3) * 0.7f),
                btVector3(1.f, 0.5f, 1.f), 1.f, false);
    }
    ~PairWorld() {
        for (auto& body : _bodies)
            if (body->getBroadphaseHandle())
                _world.removeRigidBody(body.get());
    }

    void Step(int steps) {
        for (int i = 0; i < steps; ++i)
            _world.stepSimulation(1.f / 60.f, 0, 1.f / 60.f);
    }

    // Whether the cache found all the pairs through the tree (Bullet's own world always walks).
    bool Remove(size_t index) {
        btRigidBody& body = *_bodies[index];
        bool released = false;
        if (_cache)
            released = _cache->ReleasePairsOf(body.getBroadphaseHandle(), _broadphase, &_dispatcher);
        _world.removeRigidBody(&body);
        return released;
    }

    // Jumps a body away without a step, so its old pairs are left for the broadphase to find parted.
    void Teleport(size_t index, const btVector3& to) {
        btRigidBody& body = *_bodies[index];
        body.setWorldTransform(btTransform(btQuaternion::getIdentity(), to));
        body.setInterpolationWorldTransform(body.getWorldTransform());
        _world.updateSingleAabb(&body);
    }

    using PairRow = std::tuple<int, int, bool>;
    std::vector<PairRow> Pairs() {
        std::vector<PairRow> rows;
        btBroadphasePairArray& pairs = _world.getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i)
            rows.emplace_back(pairs[i].m_pProxy0->getUid(), pairs[i].m_pProxy1->getUid(),
                              pairs[i].m_algorithm != nullptr);
        return rows;
    }
    using ManifoldRow = std::tuple<int, int, int>;
    std::vector<ManifoldRow> Manifolds() {
        std::vector<ManifoldRow> rows;
        for (int i = 0; i < _dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = _dispatcher.getManifoldByIndexInternal(i);
            rows.emplace_back(m->getBody0()->getBroadphaseHandle()->getUid(),
                              m->getBody1()->getBroadphaseHandle()->getUid(), m->getNumContacts());
        }
        return rows;
    }
    size_t Count() const { return _bodies.size(); }
    const btTransform& Pose(size_t index) const { return _bodies[index]->getWorldTransform(); }
    bool InWorld(size_t index) const { return _bodies[index]->getBroadphaseHandle() != nullptr; }
    int PairsOf(size_t index) const { return _objects[index]->bulletPairs; }

private:
    void Add(const btVector3& at, const btVector3& halfSize, float mass, bool volume) {
        auto shape = std::make_unique<btBoxShape>(halfSize);
        btVector3 inertia(0.f, 0.f, 0.f);
        if (mass > 0.f)
            shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto body = std::make_unique<btRigidBody>(info);
        if (volume)
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // The cache counts pairs on the object a proxy stands for.
        _objects.push_back(std::make_unique<PhysicsObject>());
        body->setUserPointer(_objects.back().get());
        // Static scenery meets everything moving; the volume meets the ground too, so it holds every pair.
        _world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        _shapes.push_back(std::move(shape));
        _bodies.push_back(std::move(body));
    }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher;
    std::unique_ptr<PairCache> _cache;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world;
    std::vector<std::unique_ptr<PhysicsObject>> _objects;
    std::vector<std::unique_ptr<btBoxShape>> _shapes;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
};

bool SamePose(const btTransform& a, const btTransform& b) {
    const btVector3 ao = a.getOrigin(), bo = b.getOrigin();
    const btQuaternion ar = a.getRotation(), br = b.getRotation();
    return std::memcmp(&ao, &bo, sizeof(ao)) == 0 && std::memcmp(&ar, &br, sizeof(ar)) == 0;
}

TEST(PhysicsPairCache, RemovalsLeaveBulletAsItsOwnWalksWould) {
    PairWorld bullet(false), ours(true);
    bullet.Step(40);
    ours.Step(40);
    ASSERT_EQ(bullet.Pairs(), ours.Pairs());
    ASSERT_GT(bullet.Pairs().size(), 60u);
    ASSERT_GT(bullet.Manifolds().size(), 20u);

    // Crates in a pile (many pairs, with manifolds), then the volume holding every pair, then the ground.
    for (size_t index : {20u, 5u, 33u, 34u, 47u, 2u, 0u, 1u, 12u}) {
        bullet.Remove(index);
        const bool foundInTree = ours.Remove(index);
        ASSERT_EQ(bullet.Pairs(), ours.Pairs()) << "after removing body " << index;
        ASSERT_EQ(bullet.Manifolds(), ours.Manifolds()) << "after removing body " << index;
        // Resting crates and the volume itself (a pair with everything) never need the walk.
        EXPECT_TRUE(foundInTree) << "body " << index;
    }

    // A body whose boxes parted from its neighbours this very moment: the tree misses those pairs, the
    // count tells, and the removal walks the cache as Bullet would.
    size_t crowded = 3;
    while (crowded < ours.Count() && (!ours.InWorld(crowded) || ours.PairsOf(crowded) < 3))
        ++crowded;
    ASSERT_LT(crowded, ours.Count());
    bullet.Teleport(crowded, btVector3(40.f, 5.f, 40.f));
    ours.Teleport(crowded, btVector3(40.f, 5.f, 40.f));
    bullet.Remove(crowded);
    EXPECT_FALSE(ours.Remove(crowded));
    ASSERT_EQ(bullet.Pairs(), ours.Pairs());
    ASSERT_EQ(bullet.Manifolds(), ours.Manifolds());

    // What is left falls and settles exactly alike.
    bullet.Step(60);
    ours.Step(60);
    ASSERT_EQ(bullet.Pairs(), ours.Pairs());
    for (size_t i = 0; i < bullet.Count(); ++i) {
        if (bullet.InWorld(i)) {
            EXPECT_TRUE(SamePose(bullet.Pose(i), ours.Pose(i))) << "body " << i;
        }
    }
}

} // namespace
