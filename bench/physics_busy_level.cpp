// What our physics layer costs on top of Bullet in the busy level (BusyLevel.h): the game boots into the
// fleet battle, and every collision object its physics world then holds (ships' pieces, turrets, hit boxes,
// rounds, triggers, the loose pieces) is copied into a bare Bullet world with the same shapes, flags,
// masses, damping, sleep settings, velocities and pairing rules. Both worlds then run the same episodes:
// the loose pieces thrown up from the same starting states, 150 steps of 50 Hz (three seconds: up, down,
// onto the decks). "Moving" also sails every ship a little each step. The engine's side goes through
// PhysicsWorld::Simulate (moved transforms taken up, bodies written back, contacts reported to the game's
// hooks); only the steps are timed, in alternating rounds so both see the same machine.
//
//   cmake --build --preset release --target bench_physics_busy_level &&
//   build/release/bench/bench_physics_busy_level
//
// White-box on purpose: the copy reads the engine's Bullet objects (engine/physics/detail), which nothing
// else outside the physics module does.
#include "BusyLevel.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsBackend.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

using engine::detail::PhysicsObject;

constexpr float kPhysicsStep = 0.02f;
constexpr int kEpisodeSteps = 150;
constexpr float kSail = 0.01f; // metres per step

double PhysicsBenchCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class BareKinematicState : public btMotionState {
public:
    void getWorldTransform(btTransform& out) const override { out = pose; }
    void setWorldTransform(const btTransform&) override {}
    btTransform pose = btTransform::getIdentity();
};

struct PieceStart {
    engine::Vec3 position;
    engine::Vec3 velocity;
    engine::Vec3 spin;
};

// The copy. Pairing is what a bare Bullet program would write: each kind of object (static, trigger,
// kinematic or dynamic body, by layer) gets a collision group bit, and its mask holds the kinds it meets
// under the engine's rules; a body and the triggers riding it ignore each other.
class BareCopy {
public:
    BareCopy(btDiscreteDynamicsWorld& from, const std::set<const engine::Transform*>& sailing) {
        world.setGravity(from.getGravity());
        const btCollisionObjectArray& all = from.getCollisionObjectArray();
        std::vector<const PhysicsObject*> sources;
        for (int i = 0; i < all.size(); ++i)
            sources.push_back(static_cast<const PhysicsObject*>(all[i]->getUserPointer()));
        // Kinds: one representative per distinct (kind, rider, dynamic, layers) class.
        std::vector<const PhysicsObject*> classes;
        std::vector<int> classOf;
        for (const PhysicsObject* o : sources) {
            int found = -1;
            for (size_t c = 0; c < classes.size() && found < 0; ++c)
                if (SameClass(*classes[c], *o))
                    found = static_cast<int>(c);
            if (found < 0) {
                found = static_cast<int>(classes.size());
                classes.push_back(o);
            }
            classOf.push_back(found);
        }
        if (classes.size() > 30)
            throw std::runtime_error("too many kinds of object for collision groups");
        std::vector<int> masks(classes.size(), 0);
        for (size_t a = 0; a < classes.size(); ++a)
            for (size_t b = 0; b < classes.size(); ++b)
                if (MeetAsClasses(*classes[a], *classes[b]))
                    masks[a] |= 1 << b;
        kinds = static_cast<int>(classes.size());

        std::map<const engine::Rigidbody*, btCollisionObject*> bodyCopies;
        for (size_t i = 0; i < sources.size(); ++i) {
            const PhysicsObject& o = *sources[i];
            btCollisionObject* copy = Copy(o);
            const int group = 1 << classOf[i];
            const int mask = masks[static_cast<size_t>(classOf[i])];
            if (btRigidBody* rb = btRigidBody::upcast(copy))
                world.addRigidBody(rb, group, mask);
            else
                world.addCollisionObject(copy, group, mask);
            if (o.kind == PhysicsObject::Kind::Body)
                bodyCopies[o.body] = copy;
            engine::Transform& t = o.body ? o.body->transform() : o.parts[0]->transform();
            if (sailing.count(t.Root()))
                sailers.push_back(copy);
            if (o.kind == PhysicsObject::Kind::Body && o.body)
                copiesOfBodies[o.body] = btRigidBody::upcast(copy);
        }
        // A body's own triggers never meet it.
        for (size_t i = 0; i < sources.size(); ++i) {
            const PhysicsObject& o = *sources[i];
            if (o.kind != PhysicsObject::Kind::Trigger || !o.body)
                continue;
            auto it = bodyCopies.find(o.body);
            if (it == bodyCopies.end())
                continue;
            objects[i]->setIgnoreCollisionCheck(it->second, true);
            it->second->setIgnoreCollisionCheck(objects[i].get(), true);
        }
    }

    ~BareCopy() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }

    void Sail() {
        for (btCollisionObject* o : sailers) {
            btRigidBody* rb = btRigidBody::upcast(o);
            if (rb && rb->isKinematicObject()) {
                auto* state = static_cast<BareKinematicState*>(rb->getMotionState());
                state->pose.getOrigin() += btVector3(kSail, 0.f, 0.f);
            } else {
                btTransform t = o->getWorldTransform();
                t.getOrigin() += btVector3(kSail, 0.f, 0.f);
                o->setWorldTransform(t);
                if (rb)
                    rb->setInterpolationWorldTransform(t);
            }
        }
    }

    void Step() { world.stepSimulation(kPhysicsStep, 0, kPhysicsStep); }

    void Place(const engine::Rigidbody* body, const PieceStart& start) {
        btRigidBody* rb = copiesOfBodies.at(body);
        const btTransform t(btQuaternion::getIdentity(), engine::detail::ToBt(start.position));
        rb->setWorldTransform(t);
        rb->setInterpolationWorldTransform(t);
        rb->setLinearVelocity(engine::detail::ToBt(start.velocity));
        rb->setAngularVelocity(engine::detail::ToBt(start.spin));
        rb->activate(true);
    }

    int kinds = 0;
    size_t Objects() const { return objects.size(); }

private:
    static bool SameClass(const PhysicsObject& a, const PhysicsObject& b) {
        return a.kind == b.kind && (a.body != nullptr) == (b.body != nullptr) &&
               a.IsDynamic() == b.IsDynamic() && a.hasShape == b.hasShape && a.layerBits == b.layerBits &&
               a.meetMask == b.meetMask;
    }
    // The engine's rule without the same-body clause (handled per pair).
    static bool MeetAsClasses(const PhysicsObject& a, const PhysicsObject& b) {
        if (!a.hasShape || !b.hasShape)
            return false;
        if (!(a.meetMask & b.layerBits) || !(b.meetMask & a.layerBits))
            return false;
        if (a.kind == PhysicsObject::Kind::Trigger || b.kind == PhysicsObject::Kind::Trigger)
            return a.body || b.body;
        return a.IsDynamic() || b.IsDynamic();
    }

    btCollisionObject* Copy(const PhysicsObject& o) {
        const btCollisionObject& src = *o.object;
        std::unique_ptr<btCollisionObject> copy;
        if (const btRigidBody* rb = btRigidBody::upcast(&src)) {
            const btScalar mass = rb->getInvMass() > 0.f ? 1.f / rb->getInvMass() : 0.f;
            btMotionState* motion = nullptr;
            if (rb->isKinematicObject()) {
                states.push_back(std::make_unique<BareKinematicState>());
                states.back()->pose = rb->getWorldTransform();
                motion = states.back().get();
            }
            btRigidBody::btRigidBodyConstructionInfo info(
                mass, motion, const_cast<btCollisionShape*>(rb->getCollisionShape()), rb->getLocalInertia());
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(rb->getCollisionFlags());
            body->setWorldTransform(rb->getWorldTransform());
            body->setInterpolationWorldTransform(rb->getWorldTransform());
            body->setDamping(rb->getLinearDamping(), rb->getAngularDamping());
            body->setSleepingThresholds(rb->getLinearSleepingThreshold(), rb->getAngularSleepingThreshold());
            body->setFlags(rb->getFlags());
            body->setCcdMotionThreshold(rb->getCcdMotionThreshold());
            body->setCcdSweptSphereRadius(rb->getCcdSweptSphereRadius());
            body->setLinearVelocity(rb->getLinearVelocity());
            body->setAngularVelocity(rb->getAngularVelocity());
            copy = std::move(body);
        } else {
            copy = std::make_unique<btCollisionObject>();
            copy->setCollisionShape(const_cast<btCollisionShape*>(src.getCollisionShape()));
            copy->setCollisionFlags(src.getCollisionFlags());
            copy->setWorldTransform(src.getWorldTransform());
            copy->setInterpolationWorldTransform(src.getWorldTransform());
        }
        copy->forceActivationState(src.getActivationState());
        objects.push_back(std::move(copy));
        return objects.back().get();
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;

public:
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

private:
    std::vector<std::unique_ptr<BareKinematicState>> states;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> sailers;
    std::map<const engine::Rigidbody*, btRigidBody*> copiesOfBodies;
};

// The busy level, its ships' roots, and the copy.
struct Worlds {
    busybench::BusyLevel level{12};
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(level.Engine());
    std::set<const engine::Transform*> sailing = SailingRoots();
    std::vector<engine::Transform*> roots{sailing.size()};
    std::vector<PieceStart> starts = Starts();
    std::unique_ptr<BareCopy> bare;

    Worlds() {
        physics.SyncTransforms();
        bare = std::make_unique<BareCopy>(physics.Backend().World(), sailing);
        size_t i = 0;
        for (const engine::Transform* t : sailing)
            roots[i++] = const_cast<engine::Transform*>(t);
    }

    // Everything that carries a kinematic body: the ships (and whatever else game code moves).
    std::set<const engine::Transform*> SailingRoots() const {
        std::set<const engine::Transform*> out;
        for (engine::Rigidbody* b : physics.Bodies())
            if (b->IsKinematic())
                out.insert(b->transform().Root());
        return out;
    }

    std::vector<PieceStart> Starts() {
        std::vector<PieceStart> out;
        auto& random = engine::Random::Shared();
        for (size_t i = 0; i < level.Pieces().size(); ++i)
            out.push_back({{random.Range(-60.f, 60.f), random.Range(5.f, 30.f), random.Range(0.f, 60.f)},
                           {random.Range(-4.f, 4.f), random.Range(8.f, 20.f), random.Range(-4.f, 4.f)},
                           {random.Range(-5.f, 5.f), random.Range(-5.f, 5.f), random.Range(-5.f, 5.f)}});
        return out;
    }

    void ThrowPieces() {
        const auto& pieces = level.Pieces();
        for (size_t i = 0; i < pieces.size(); ++i) {
            engine::Rigidbody* body = pieces[i];
            body->transform().SetPosition(starts[i].position);
            body->transform().SetRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
            body->SetVelocity(starts[i].velocity);
            body->SetAngularVelocity(starts[i].spin);
            body->WakeUp();
            bare->Place(body, starts[i]);
        }
    }

    void StepEngine(bool moving) {
        if (moving)
            for (engine::Transform* root : roots)
                root->localPosition.x += kSail;
        physics.Simulate(kPhysicsStep);
    }
    void StepBare(bool moving) {
        if (moving)
            bare->Sail();
        bare->Step();
    }
};

void Compare(benchmark::State& state, bool moving) {
    Worlds w;
    double bareSeconds = 0.0, oursSeconds = 0.0;
    int64_t steps = 0;
    int64_t round = 0;
    for (auto _ : state) {
        // Each world goes first every other round, so neither always finds the caches warm.
        const bool bareFirst = round++ % 2 == 0;
        for (int pass = 0; pass < 2; ++pass) {
            const bool bare = (pass == 0) == bareFirst;
            w.ThrowPieces();
            const double t0 = PhysicsBenchCpuSeconds();
            for (int i = 0; i < kEpisodeSteps; ++i) {
                if (bare)
                    w.StepBare(moving);
                else
                    w.StepEngine(moving);
            }
            (bare ? bareSeconds : oursSeconds) += PhysicsBenchCpuSeconds() - t0;
        }
        steps += kEpisodeSteps;
    }
    // The same work on both sides: pairs the broadphase keeps and manifolds the narrow phase fills.
    btDiscreteDynamicsWorld& ours = w.physics.Backend().World();
    state.counters["bullet_pairs"] = w.bare->world.getPairCache()->getNumOverlappingPairs();
    state.counters["engine_pairs"] = ours.getPairCache()->getNumOverlappingPairs();
    state.counters["bullet_manifolds"] = w.bare->world.getDispatcher()->getNumManifolds();
    state.counters["engine_manifolds"] = ours.getDispatcher()->getNumManifolds();
    state.counters["objects"] = static_cast<double>(w.bare->Objects());
    state.counters["pair_kinds"] = w.bare->kinds;
    state.counters["sailing_roots"] = static_cast<double>(w.roots.size());
    state.counters["bullet_us_per_step"] = bareSeconds / static_cast<double>(steps) * 1e6;
    state.counters["engine_us_per_step"] = oursSeconds / static_cast<double>(steps) * 1e6;
    state.counters["engine_over_bullet"] = bareSeconds > 0.0 ? oursSeconds / bareSeconds : 0.0;
}

void BM_BusyPhysics_Still(benchmark::State& state) {
    Compare(state, false);
}
void BM_BusyPhysics_Moving(benchmark::State& state) {
    Compare(state, true);
}

} // namespace

BENCHMARK(BM_BusyPhysics_Still)->Unit(benchmark::kMillisecond)->Iterations(12);
BENCHMARK(BM_BusyPhysics_Moving)->Unit(benchmark::kMillisecond)->Iterations(12);
