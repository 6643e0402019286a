// What our physics layer costs on top of Bullet. One battle-sized world: 200 kinematic ship pieces (ten
// ships of twenty touching boxes), 50 dynamic crates resting on the sea, 20 static trigger zones over the
// ships and 20 kinematic rockets with trigger spheres among the crates. The same world is built once through
// the engine's components and once directly in Bullet, with the same shapes, activation states and pairing
// rules; each benchmark iteration is one 50 Hz step. "Still" leaves everything in place; "Moving" sails
// the ships and flies the rockets every step, so every kinematic pose is taken up anew. "Fast" sails the
// ships too but flies the rockets at 60 m/s, back and forth through the crates, so every rocket is swept
// each step by the engine's fast-mover detection (bare Bullet has none and only tests where they stand).
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr int kShips = 10;
constexpr int kPiecesPerShip = 20; // 5 x 4 boxes of 1 m, side by side
constexpr int kCrates = 50;
constexpr int kZones = 20;
constexpr int kRockets = 20;
constexpr int kSettleSteps = 100;
constexpr float kSail = 0.01f; // metres per step
constexpr float kRocketFast = 60.f * kStep;
constexpr int kRocketLeg = 8; // steps before a fast rocket turns round

enum class Motion { Still, Moving, Fast };

// How far the rockets move this step: they fly along z, fast ones turning round every leg.
float RocketStep(Motion motion, int64_t step) {
    if (motion == Motion::Moving)
        return kSail;
    if (motion == Motion::Fast)
        return (step / kRocketLeg) % 2 == 0 ? kRocketFast : -kRocketFast;
    return 0.f;
}

engine::Vec3 ShipPosition(int ship) {
    return {static_cast<float>(ship % 5) * 20.f, 1.5f, static_cast<float>(ship / 5) * 20.f};
}
engine::Vec3 PieceOffset(int piece) {
    return {static_cast<float>(piece % 5), 0.f, static_cast<float>(piece / 5)};
}
engine::Vec3 CratePosition(int crate) {
    return {-30.f + static_cast<float>(crate % 10) * 1.5f, 0.5f,
            -30.f + static_cast<float>(crate / 10) * 1.5f};
}
engine::Vec3 ZonePosition(int zone) {
    return ShipPosition(zone % kShips) + engine::Vec3(2.f, 0.f, zone < kShips ? 1.f : 2.f);
}
engine::Vec3 RocketPosition(int rocket) {
    return CratePosition(rocket * 2) + engine::Vec3(0.7f, 0.f, 0.f);
}

// ---------------------------------------------------------------- through the engine

struct EngineWorld {
    engine::Engine engine;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(engine);
    std::vector<engine::Transform*> ships;
    std::vector<engine::Transform*> rockets;

    EngineWorld() {
        using namespace engine;
        engine.CreateGameObject("sea")
            ->AddComponent<BoxCollider>(Vec3(400.f, 1.f, 400.f))
            ->SetCenter(Vec3(0.f, -0.5f, 0.f));
        for (int s = 0; s < kShips; ++s) {
            GameObject* ship = engine.CreateGameObject("ship");
            ship->transform().localPosition = ShipPosition(s);
            ships.push_back(&ship->transform());
            for (int p = 0; p < kPiecesPerShip; ++p) {
                GameObject* piece = engine.CreateGameObject("piece", &ship->transform());
                piece->transform().localPosition = PieceOffset(p);
                piece->AddComponent<BoxCollider>(Vec3(1.f));
                auto* body = piece->AddComponent<Rigidbody>();
                body->SetIsKinematic(true);
            }
        }
        for (int c = 0; c < kCrates; ++c) {
            GameObject* crate = engine.CreateGameObject("crate");
            crate->transform().localPosition = CratePosition(c);
            crate->AddComponent<BoxCollider>(Vec3(1.f));
            crate->AddComponent<Rigidbody>()->SetSleepThreshold(0.f);
        }
        for (int z = 0; z < kZones; ++z) {
            GameObject* zone = engine.CreateGameObject("zone");
            zone->transform().localPosition = ZonePosition(z);
            zone->AddComponent<SphereCollider>(2.f)->SetIsTrigger(true);
        }
        for (int r = 0; r < kRockets; ++r) {
            GameObject* rocket = engine.CreateGameObject("rocket");
            rocket->transform().localPosition = RocketPosition(r);
            rocket->AddComponent<SphereCollider>(0.5f)->SetIsTrigger(true);
            rocket->AddComponent<Rigidbody>()->SetIsKinematic(true);
            rockets.push_back(&rocket->transform());
        }
        for (int i = 0; i < kSettleSteps; ++i)
            world.Simulate(kStep);
    }

    int64_t steps = 0;

    void Step(Motion motion) {
        if (motion != Motion::Still) {
            for (engine::Transform* ship : ships)
                ship->localPosition.x += kSail;
            const float dz = RocketStep(motion, steps);
            for (engine::Transform* rocket : rockets)
                rocket->localPosition.z += dz;
        }
        ++steps;
        world.Simulate(kStep);
    }
};

// ---------------------------------------------------------------- straight Bullet

struct BareWorld {
    // Pairing as the engine's filter does it: solids meet a dynamic body, triggers meet anything with a body.
    enum Group : int { Sea = 1 << 6, Piece = 1 << 7, Crate = 1 << 8, Zone = 1 << 9, Rocket = 1 << 10 };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape seaShape{btVector3(200.f, 0.5f, 200.f)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape zoneShape{2.f};
    btSphereShape rocketShape{0.5f};
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btTransform> shipPoses;
    std::vector<btRigidBody*> pieces;
    std::vector<btCollisionObject*> rockets;

    static btVector3 Bt(engine::Vec3 v) { return {v.x, v.y, v.z}; }

    btRigidBody* Body(float mass, btCollisionShape& shape, btVector3 position, int group, int mask,
                      bool kinematic) {
        btVector3 inertia(0.f, 0.f, 0.f);
        if (mass > 0.f)
            shape.calculateLocalInertia(mass, inertia);
        motions.push_back(
            std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), position)));
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, motions.back().get(), &shape, inertia));
        btRigidBody* raw = body.get();
        if (kinematic) {
            raw->setCollisionFlags(raw->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            raw->setActivationState(DISABLE_DEACTIVATION);
        }
        world.addRigidBody(raw, group, mask);
        if (mass > 0.f)
            raw->setActivationState(DISABLE_DEACTIVATION);
        objects.push_back(std::move(body));
        return raw;
    }

    btCollisionObject* Trigger(btCollisionShape& shape, btVector3 position, int group, int mask) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
        world.addCollisionObject(object.get(), group, mask);
        objects.push_back(std::move(object));
        return objects.back().get();
    }

    BareWorld() {
        world.setGravity(btVector3(0.f, -9.81f, 0.f));
        Body(0.f, seaShape, btVector3(0.f, -0.5f, 0.f), Sea, Crate | Rocket, false);
        for (int s = 0; s < kShips; ++s) {
            shipPoses.emplace_back(btQuaternion::getIdentity(), Bt(ShipPosition(s)));
            for (int p = 0; p < kPiecesPerShip; ++p)
                pieces.push_back(Body(0.f, boxShape, Bt(ShipPosition(s) + PieceOffset(p)), Piece,
                                      Crate | Zone | Rocket, true));
        }
        for (int c = 0; c < kCrates; ++c)
            Body(1.f, boxShape, Bt(CratePosition(c)), Crate, Sea | Piece | Crate | Zone | Rocket, false);
        for (int z = 0; z < kZones; ++z)
            Trigger(zoneShape, Bt(ZonePosition(z)), Zone, Piece | Crate | Rocket);
        for (int r = 0; r < kRockets; ++r)
            rockets.push_back(
                Trigger(rocketShape, Bt(RocketPosition(r)), Rocket, Sea | Piece | Crate | Zone | Rocket));
        for (int i = 0; i < kSettleSteps; ++i)
            world.stepSimulation(kStep, 0, kStep);
    }

    int64_t steps = 0;

    void Step(Motion motion) {
        if (motion != Motion::Still) {
            for (int s = 0; s < kShips; ++s) {
                shipPoses[static_cast<size_t>(s)].getOrigin() += btVector3(kSail, 0.f, 0.f);
                for (int p = 0; p < kPiecesPerShip; ++p) {
                    const btTransform local(btQuaternion::getIdentity(), Bt(PieceOffset(p)));
                    pieces[static_cast<size_t>(s * kPiecesPerShip + p)]->getMotionState()->setWorldTransform(
                        shipPoses[static_cast<size_t>(s)] * local);
                }
            }
            const float dz = RocketStep(motion, steps);
            for (btCollisionObject* rocket : rockets)
                rocket->getWorldTransform().getOrigin() += btVector3(0.f, 0.f, dz);
        }
        ++steps;
        world.stepSimulation(kStep, 0, kStep);
    }

    ~BareWorld() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
};

template <class World> void StepWorld(benchmark::State& state, Motion motion) {
    World w;
    for (auto _ : state)
        w.Step(motion);
    state.SetLabel("one 50 Hz step");
}

void BM_BareBullet_Still(benchmark::State& state) {
    StepWorld<BareWorld>(state, Motion::Still);
}
void BM_Engine_Still(benchmark::State& state) {
    StepWorld<EngineWorld>(state, Motion::Still);
}
void BM_BareBullet_Moving(benchmark::State& state) {
    StepWorld<BareWorld>(state, Motion::Moving);
}
void BM_Engine_Moving(benchmark::State& state) {
    StepWorld<EngineWorld>(state, Motion::Moving);
}

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Both worlds side by side, in alternating rounds so that both see the same machine conditions; reports
// the CPU time per step of each and the engine's share over Bullet.
void Compare(benchmark::State& state, Motion motion) {
    BareWorld bare;
    EngineWorld ours;
    constexpr int kRound = 50;
    double bareSeconds = 0.0, oursSeconds = 0.0;
    int64_t steps = 0;
    for (auto _ : state) {
        double t0 = ThreadSeconds();
        for (int i = 0; i < kRound; ++i)
            bare.Step(motion);
        double t1 = ThreadSeconds();
        for (int i = 0; i < kRound; ++i)
            ours.Step(motion);
        double t2 = ThreadSeconds();
        bareSeconds += t1 - t0;
        oursSeconds += t2 - t1;
        steps += kRound;
    }
    state.counters["bullet_us_per_step"] = bareSeconds / static_cast<double>(steps) * 1e6;
    state.counters["engine_us_per_step"] = oursSeconds / static_cast<double>(steps) * 1e6;
    state.counters["engine_over_bullet"] = bareSeconds > 0.0 ? oursSeconds / bareSeconds : 0.0;
}

// A query between steps, as aiming code casts every frame. The first query after the ships moved takes up
// 200 new piece poses; later ones in the same frame only check that nothing moved.
void Raycasts(benchmark::State& state, bool shipsMove) {
    EngineWorld w;
    engine::RaycastHit hit;
    for (auto _ : state) {
        if (shipsMove)
            for (engine::Transform* ship : w.ships)
                ship->localPosition.x += 1e-4f;
        const bool found =
            w.world.Raycast(engine::Ray(engine::Vec3(22.f, 30.f, 1.f), engine::Vec3(0.f, -1.f, 0.f)), hit);
        benchmark::DoNotOptimize(found);
    }
}

void BM_Engine_RaycastAfterShipsMoved(benchmark::State& state) {
    Raycasts(state, true);
}
void BM_Engine_RaycastNothingMoved(benchmark::State& state) {
    Raycasts(state, false);
}

void BM_Compare_Still(benchmark::State& state) {
    Compare(state, Motion::Still);
}
void BM_Compare_Moving(benchmark::State& state) {
    Compare(state, Motion::Moving);
}
void BM_BareBullet_Fast(benchmark::State& state) {
    StepWorld<BareWorld>(state, Motion::Fast);
}
void BM_Engine_Fast(benchmark::State& state) {
    StepWorld<EngineWorld>(state, Motion::Fast);
}
void BM_Compare_Fast(benchmark::State& state) {
    Compare(state, Motion::Fast);
}

} // namespace

BENCHMARK(BM_BareBullet_Still)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_Still)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBullet_Moving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_Moving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_RaycastAfterShipsMoved)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_RaycastNothingMoved)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compare_Still)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_Compare_Moving)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_BareBullet_Fast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine_Fast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compare_Fast)->Unit(benchmark::kMillisecond)->Iterations(40);
