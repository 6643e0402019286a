#include "ContactLog.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using physics_test_support::ContactLog;

namespace {

// Moves its object by game code every frame, as ammunition steers itself.
struct Fly : Component {
    Vec3 velocity{0.f};
    explicit Fly(Vec3 v) : velocity(v) {}
    void Update() override { transform().localPosition += velocity * engine().time().deltaTime; }
};

class FastMoverTest : public ::testing::Test {
protected:
    // Frames at 60 Hz over physics at 50 Hz: some frames run no step, so a step covers whatever moved.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(1.f / 60.f);
    }
    GameObject* Object(const std::string& name, Vec3 position) {
        GameObject* go = engine.CreateGameObject(name);
        go->transform().localPosition = position;
        go->AddComponent<ContactLog>(&log);
        return go;
    }
    // A round: a small kinematic trigger flown by game code.
    GameObject* Round(Vec3 position, Vec3 velocity, float radius = 0.05f) {
        GameObject* go = Object("round", position);
        go->AddComponent<SphereCollider>(radius)->SetIsTrigger(true);
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<Fly>(velocity);
        return go;
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    std::vector<std::string> log;
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Of(engine);
};

// Every speed the game fires at, against the thinnest and smallest things it shoots at: the round hears
// each target once going in and once going out, and so does the target; a round that passes beside it
// hears nothing.
TEST_F(FastMoverTest, RoundsAtSpeedNeverPassThinOrSmallTargetsUnseen) {
    struct Target {
        const char* what;
        Vec3 size;
        bool kinematicPiece; // a destroyable piece on a ship (kinematic body) rather than static scenery
    };
    const Target targets[] = {
        {"hull plate 2 cm thick", {0.02f, 3.f, 3.f}, false},
        {"piece of 0.3 m", {0.3f, 0.3f, 0.3f}, true},
        {"water surface 1 cm thick", {0.01f, 50.f, 50.f}, false},
    };
    const float speeds[] = {20.f, 60.f, 120.f, 200.f};
    for (const Target& t : targets)
        for (float speed : speeds)
            for (bool beside : {false, true}) {
                SCOPED_TRACE(std::string(t.what) + " at " + std::to_string(speed) + " m/s" +
                             (beside ? ", passing beside it" : ""));
                log.clear();
                GameObject* target = Object("target", Vec3(0.f));
                target->AddComponent<BoxCollider>(t.size);
                if (t.kinematicPiece)
                    target->AddComponent<Rigidbody>()->SetIsKinematic(true);
                // The start is off the step grid, so the target falls between two steps' positions.
                const float sideways = beside ? t.size.z * 0.5f + 0.2f : 0.f;
                GameObject* round = Round(Vec3(-3.3f, 0.f, sideways), Vec3(speed, 0.f, 0.f));
                Frames(static_cast<int>(60.f * 8.f / speed) + 10);
                const bool hit = !beside;
                EXPECT_EQ(Count("round enter target"), hit ? 1 : 0);
                EXPECT_EQ(Count("target enter round"), hit ? 1 : 0);
                EXPECT_EQ(Count("round exit target"), hit ? 1 : 0);
                EXPECT_EQ(Count("target exit round"), hit ? 1 : 0);
                engine.DestroyImmediate(round);
                engine.DestroyImmediate(target);
            }
}

// Ammunition explodes on its first contact: of a piece and the water passed in one step, the piece the
// round reached first is heard first, whatever order the objects were made in.
TEST_F(FastMoverTest, EntriesOfOneStepComeInTheOrderTheRoundReachedThem) {
    Object("water", Vec3(0.f, -0.5f, 0.f))->AddComponent<BoxCollider>(Vec3(100.f, 1.f, 100.f));
    GameObject* piece = Object("piece", Vec3(0.f, 1.5f, 0.f));
    piece->AddComponent<BoxCollider>(Vec3(0.3f));
    piece->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // Straight down at 200 m/s: 4 m a step, through the piece and into the water in the same step.
    GameObject* round = Round(Vec3(0.f, 3.7f, 0.f), Vec3(0.f, -200.f, 0.f));
    struct Detonate : Component {
        std::vector<std::string>* firsts = nullptr;
        void OnTriggerEnter(Collider& other) override {
            if (firsts->empty())
                firsts->push_back(other.gameObject().name);
        }
    };
    std::vector<std::string> firsts;
    round->AddComponent<Detonate>()->firsts = &firsts;
    Frames(6);
    ASSERT_FALSE(firsts.empty());
    EXPECT_EQ(firsts[0], "piece");
    EXPECT_EQ(Count("round enter piece"), 1);
    EXPECT_EQ(Count("round enter water"), 1);
}

// A round taken out of play and put back somewhere else (a pool) has not flown there: nothing between
// the two places hears of it.
TEST_F(FastMoverTest, ARoundSwitchedOffAndMovedIsNotSweptAcrossTheJump) {
    Object("plate", Vec3(0.f))->AddComponent<BoxCollider>(Vec3(0.02f, 3.f, 3.f));
    GameObject* round = Round(Vec3(-3.f, 0.f, 0.f), Vec3(0.f));
    Frames(3);
    round->SetActive(false);
    Frames(1);
    round->transform().localPosition = Vec3(3.f, 0.f, 0.f);
    round->SetActive(true);
    Frames(3);
    EXPECT_TRUE(log.empty()) << log.front();
}

// A trigger riding a falling dynamic body (a dropped mine) is swept too.
TEST_F(FastMoverTest, ATriggerOnAFastDynamicBodyReachesTheWater) {
    Object("water", Vec3(0.f, -0.005f, 0.f))->AddComponent<BoxCollider>(Vec3(50.f, 0.01f, 50.f));
    GameObject* mine = Object("mine", Vec3(0.f, 10.3f, 0.f));
    mine->AddComponent<SphereCollider>(0.1f)->SetIsTrigger(true);
    auto* body = mine->AddComponent<Rigidbody>();
    body->SetVelocity(Vec3(0.f, -150.f, 0.f));
    Frames(10);
    EXPECT_EQ(Count("mine enter water"), 1);
    EXPECT_EQ(Count("water enter mine"), 1);
}

// A fast solid dynamic body stops at a thin solid plate instead of passing it.
TEST_F(FastMoverTest, AFastDynamicBodyHitsAThinPlateAndStaysOnItsSide) {
    Object("plate", Vec3(0.f))->AddComponent<BoxCollider>(Vec3(0.02f, 3.f, 3.f));
    for (float speed : {60.f, 200.f}) {
        SCOPED_TRACE(speed);
        log.clear();
        GameObject* ball = Object("ball", Vec3(-3.3f, 0.f, 0.f));
        ball->AddComponent<SphereCollider>(0.1f);
        auto* body = ball->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity(Vec3(speed, 0.f, 0.f));
        Frames(20);
        EXPECT_EQ(Count("ball hit plate"), 1);
        EXPECT_LT(ball->transform().Position().x, 0.f);
        engine.DestroyImmediate(ball);
    }
}

// Debris thrown high comes down fast onto a sailing ship's thin deck: it lands on the deck, not through it,
// and then sails on with the ship.
TEST_F(FastMoverTest, AFastPieceLandsOnAMovingDeckAndSailsWithIt) {
    world.SetGravity(Vec3(0.f, -9.81f, 0.f));
    GameObject* ship = Object("ship", Vec3(0.f));
    ship->AddComponent<BoxCollider>(Vec3(8.f, 0.1f, 8.f));
    ship->AddComponent<Rigidbody>()->SetIsKinematic(true);
    ship->AddComponent<Fly>(Vec3(2.f, 0.f, 0.f));
    GameObject* piece = Object("piece", Vec3(0.f, 3.4f, 0.f));
    piece->AddComponent<BoxCollider>(Vec3(0.6f, 0.4f, 0.8f));
    auto* body = piece->AddComponent<Rigidbody>();
    body->SetVelocity(Vec3(0.f, -30.f, 0.f));
    Frames(150);
    EXPECT_EQ(Count("piece hit ship"), 1);
    EXPECT_NEAR(piece->transform().Position().y, 0.25f, 0.05f) << "resting on the deck";
    EXPECT_NEAR(piece->transform().Position().x, ship->transform().Position().x, 1.f) << "carried along";
}

} // namespace
