#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class PhysicsBodyTest : public ::testing::Test {
protected:
    // 50 Hz steps from 50 Hz frames: one step per frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(0.02f);
    }
    GameObject* Piece(const char* name, Vec3 position, Transform* parent = nullptr) {
        GameObject* go = engine.CreateGameObject(name, parent);
        go->transform().localPosition = position;
        go->AddComponent<BoxCollider>(Vec3(1.f));
        return go;
    }
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Of(engine);
};

TEST_F(PhysicsBodyTest,
       AKinematicPieceStaysPutUntilMadeDynamicThenAnImpulseChangesItsVelocityByImpulseOverMass) {
    GameObject* ship = engine.CreateGameObject("ship");
    ship->transform().localPosition = Vec3(0.f, 10.f, 0.f);
    GameObject* go = Piece("piece", Vec3(2.f, 1.f, 0.f), &ship->transform());
    auto* body = go->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetMass(4.f);
    body->SetDrag(0.3f);
    body->SetAngularDrag(0.2f);
    body->Sleep();
    Frames(25);
    ExpectNear(go->transform().Position(), Vec3(2.f, 11.f, 0.f));
    EXPECT_TRUE(body->IsSleeping());
    // It rides with its ship while frozen.
    ship->transform().localPosition.x += 5.f;
    Frames(1);
    ExpectNear(body->Position(), Vec3(7.f, 11.f, 0.f));

    body->SetIsKinematic(false);
    go->transform().SetParent(nullptr);
    ExpectNear(go->transform().Position(), Vec3(7.f, 11.f, 0.f));
    body->AddForce(Vec3(8.f, 12.f, -4.f), ForceMode::Impulse);
    ExpectNear(body->Velocity(), Vec3(2.f, 3.f, -1.f));
    body->AddForce(Vec3(1.f, 0.f, 0.f), ForceMode::VelocityChange);
    ExpectNear(body->Velocity(), Vec3(3.f, 3.f, -1.f));
    // A spin impulse is mass-dependent too: the same torque turns a heavier twin more slowly.
    body->AddTorque(Vec3(0.f, 2.f, 0.f), ForceMode::Impulse);
    GameObject* twin = Piece("twin", Vec3(-20.f, 0.f, 0.f));
    auto* twinBody = twin->AddComponent<Rigidbody>();
    twinBody->SetMass(8.f);
    twinBody->AddTorque(Vec3(0.f, 2.f, 0.f), ForceMode::Impulse);
    EXPECT_GT(body->AngularVelocity().y, 0.f);
    EXPECT_NEAR(twinBody->AngularVelocity().y, body->AngularVelocity().y * 0.5f, 1e-5f);

    Frames(1);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_GT(go->transform().Position().x, 7.f) << "the dynamic body now writes its pose to the transform";
    EXPECT_LT(body->Velocity().y, 3.f) << "gravity and drag act on it";
}

TEST_F(PhysicsBodyTest, DynamicBodiesFallOnTheFixedStepAndLandOnStaticColliders) {
    GameObject* ground = engine.CreateGameObject("ground");
    ground->AddComponent<BoxCollider>(Vec3(50.f, 1.f, 50.f));
    GameObject* ball = engine.CreateGameObject("ball");
    ball->transform().localPosition = Vec3(0.f, 10.f, 0.f);
    ball->AddComponent<SphereCollider>(0.5f);
    auto* body = ball->AddComponent<Rigidbody>();
    world.SetGravity(Vec3(0.f, -10.f, 0.f));

    // Six frames of 1/60 s make five steps of 1/50 s; no drag, so free fall to the step.
    for (int i = 0; i < 6; ++i)
        engine.RunFrame(1.f / 60.f);
    EXPECT_EQ(world.StepCount(), 5);
    EXPECT_NEAR(body->Velocity().y, -1.f, 1e-4f);
    // A paused clock runs no steps.
    engine.time().timeScale = 0.f;
    engine.RunFrame(0.5f);
    EXPECT_EQ(world.StepCount(), 5);
    engine.time().timeScale = 1.f;

    Frames(250); // about a second and a half to land, two more at rest to fall asleep
    EXPECT_NEAR(ball->transform().Position().y, 1.f, 0.05f) << "resting on the ground's top at y = 0.5";
    EXPECT_TRUE(body->IsSleeping());
}

// Static scenery sleeps and Bullet leaves its broadphase box alone; one moved by game code must still be
// met where it stands now, both by a body falling onto it and by a sleeping body it is moved out from under.
TEST_F(PhysicsBodyTest, AStaticColliderMovedByGameCodeIsMetWhereItNowStands) {
    world.SetGravity(Vec3(0.f, -10.f, 0.f));
    GameObject* ground = engine.CreateGameObject("ground");
    ground->transform().localPosition = Vec3(100.f, 0.f, 0.f);
    ground->AddComponent<BoxCollider>(Vec3(10.f, 1.f, 10.f));
    GameObject* ball = engine.CreateGameObject("ball");
    ball->transform().localPosition = Vec3(0.f, 5.f, 0.f);
    ball->AddComponent<SphereCollider>(0.5f);
    auto* body = ball->AddComponent<Rigidbody>();
    Frames(5);
    ground->transform().localPosition = Vec3(0.f, 0.f, 0.f);
    Frames(200);
    EXPECT_NEAR(ball->transform().Position().y, 1.f, 0.05f) << "caught by the ground at its new place";
    EXPECT_TRUE(body->IsSleeping());

    // A second ground moved in under a resting spot elsewhere: a body dropped there lands on it too.
    GameObject* shelf = Piece("shelf", Vec3(-100.f, 0.f, 0.f));
    Frames(2);
    shelf->transform().localPosition = Vec3(30.f, 0.f, 0.f);
    GameObject* crate = Piece("crate", Vec3(30.f, 3.f, 0.f));
    crate->AddComponent<Rigidbody>();
    Frames(150);
    EXPECT_NEAR(crate->transform().Position().y, 1.f, 0.05f);
}

// A kinematic body's speed is worked out from its moves; once it stands still that is skipped while nothing
// changed, so the speed must follow every move, however long it stood before, and fall back to none.
TEST_F(PhysicsBodyTest, AKinematicBodysSpeedFollowsItsMovesAfterStandingStill) {
    GameObject* deck = Piece("deck", Vec3(0.f));
    auto* body = deck->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    struct Phase {
        int steps;
        Vec3 move;  // per step
        float turn; // degrees about y per step
        Vec3 velocity;
        float spin; // radians per second about y
    };
    const Phase phases[] = {
        {6, Vec3(0.f), 0.f, Vec3(0.f), 0.f}, {3, Vec3(0.2f, 0.f, 0.f), 0.f, Vec3(10.f, 0.f, 0.f), 0.f},
        {6, Vec3(0.f), 0.f, Vec3(0.f), 0.f}, {1, Vec3(0.f, 0.f, -0.1f), 1.f, Vec3(0.f, 0.f, -5.f), 0.8727f},
        {4, Vec3(0.f), 0.f, Vec3(0.f), 0.f}, {1, Vec3(0.f), 0.f, Vec3(0.f), 0.f},
    };
    for (const Phase& phase : phases) {
        for (int i = 0; i < phase.steps; ++i) {
            deck->transform().localPosition += phase.move;
            deck->transform().localRotation =
                QuatFromEuler(Vec3(0.f, phase.turn, 0.f)) * deck->transform().localRotation;
            Frames(1);
            ExpectNear(body->Velocity(), phase.velocity, 1e-3f);
            ExpectNear(body->AngularVelocity(), Vec3(0.f, phase.spin, 0.f), 1e-3f);
        }
    }
    // Made dynamic where it stood, it starts at rest and falls.
    body->SetIsKinematic(false);
    Frames(1);
    EXPECT_LT(body->Velocity().y, 0.f);
    EXPECT_NEAR(body->Velocity().x, 0.f, 1e-4f);
}

TEST_F(PhysicsBodyTest, GravityDragAndSleepSettingsShapeTheMotion) {
    struct Case {
        bool gravity;
        float drag;
        float expectedSpeedAfterOneStep;
    };
    world.SetGravity(Vec3(0.f, -10.f, 0.f));
    const Case cases[] = {
        {false, 0.f, 5.f}, {false, 0.5f, 5.f * (1.f - 0.5f * 0.02f)}, {true, 0.f, -10.f * 0.02f}};
    float x = 0.f;
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        GameObject* go = Piece("body", Vec3(x += 10.f, 0.f, 0.f));
        auto* body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(c.gravity);
        body->SetDrag(c.drag);
        body->SetVelocity(c.gravity ? Vec3(0.f) : Vec3(5.f, 0.f, 0.f));
        bodies.push_back(body);
    }
    world.Simulate(0.02f);
    for (size_t i = 0; i < bodies.size(); ++i) {
        const Vec3 v = bodies[i]->Velocity();
        EXPECT_NEAR(cases[i].gravity ? v.y : v.x, cases[i].expectedSpeedAfterOneStep, 1e-4f) << "case " << i;
    }
    // A body at rest in the air without gravity falls asleep after two seconds; a zero threshold keeps it up.
    GameObject* floating = Piece("floating", Vec3(-10.f, 0.f, 0.f));
    auto* sleeper = floating->AddComponent<Rigidbody>();
    sleeper->SetUseGravity(false);
    GameObject* awake = Piece("awake", Vec3(-20.f, 0.f, 0.f));
    auto* insomniac = awake->AddComponent<Rigidbody>();
    insomniac->SetUseGravity(false);
    insomniac->SetSleepThreshold(0.f);
    Frames(120);
    EXPECT_TRUE(sleeper->IsSleeping());
    EXPECT_FALSE(insomniac->IsSleeping());
    sleeper->AddForce(Vec3(1.f, 0.f, 0.f), ForceMode::Impulse);
    EXPECT_FALSE(sleeper->IsSleeping());
}

TEST_F(PhysicsBodyTest, CollidersOnChildrenMakeUpTheirBodysShape) {
    GameObject* root = engine.CreateGameObject("boat");
    auto* body = root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    GameObject* bow = Piece("bow", Vec3(0.f, 0.f, 3.f), &root->transform());
    GameObject* stern = Piece("stern", Vec3(0.f, 0.f, -3.f), &root->transform());
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(Ray(Vec3(0.f, 10.f, -3.f), Vec3(0.f, -1.f, 0.f)), hit));
    EXPECT_EQ(hit.collider, stern->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_EQ(hit.transform(), &root->transform());
    EXPECT_EQ(bow->GetComponent<Collider>()->AttachedRigidbody(), body);

    // The body moves as one: both children follow the root it writes back.
    body->SetVelocity(Vec3(1.f, 0.f, 0.f));
    Frames(50);
    EXPECT_NEAR(stern->transform().Position().x, 1.f, 1e-3f);
    EXPECT_NEAR(bow->transform().Position().x, 1.f, 1e-3f);
    // A child leaving the boat becomes a static collider of its own.
    bow->transform().SetParent(nullptr);
    EXPECT_EQ(bow->GetComponent<Collider>()->AttachedRigidbody(), nullptr);
    ASSERT_TRUE(world.Raycast(Ray(Vec3(1.f, 10.f, 3.f), Vec3(0.f, -1.f, 0.f)), hit));
    EXPECT_EQ(hit.collider, bow->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody(), nullptr);
    Frames(10);
    EXPECT_NEAR(bow->transform().Position().x, 1.f, 1e-3f) << "no longer carried";
    EXPECT_GT(stern->transform().Position().x, 1.1f);
}

TEST_F(PhysicsBodyTest, SettingsMadeBeforeTheObjectWakesApplyWhenItJoins) {
    Rigidbody* body = nullptr;
    engine.Construct([&] {
        GameObject* go = Piece("late", Vec3(0.f, 5.f, 0.f));
        body = go->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->Sleep();
        body->SetMass(7.f);
    });
    EXPECT_TRUE(body->IsSleeping());
    Frames(10);
    ExpectNear(body->Position(), Vec3(0.f, 5.f, 0.f));
    EXPECT_FLOAT_EQ(body->Mass(), 7.f);
    // An inactive body ignores forces.
    body->SetIsKinematic(false);
    body->gameObject().SetActive(false);
    body->AddForce(Vec3(0.f, 100.f, 0.f), ForceMode::Impulse);
    body->gameObject().SetActive(true);
    EXPECT_NEAR(body->Velocity().y, 0.f, 1e-6f);
}

// Sails its object along x and bobs it on the waves, as a ship's movement and wave modules do.
struct BobbingSail : Component {
    void Update() override {
        const float t = static_cast<float>(engine().time().time);
        transform().localPosition = Vec3(1.5f * t, 0.2f * std::sin(2.f * t), 0.f);
    }
};

// A piece at rest on a sailing, bobbing deck falls asleep there and is carried with the deck; a push wakes
// it and it flies off with the deck's speed added; a piece whose deck goes falls.
TEST_F(PhysicsBodyTest, APieceRestingOnAMovingDeckSleepsThereRidesAlongAndWakesWhenPushedOrLeftWithoutDeck) {
    for (bool push : {true, false}) {
        SCOPED_TRACE(push);
        GameObject* deck = engine.CreateGameObject("deck");
        deck->AddComponent<BoxCollider>(Vec3(10.f, 0.2f, 10.f));
        deck->AddComponent<Rigidbody>()->SetIsKinematic(true);
        deck->AddComponent<BobbingSail>();
        GameObject* piece = engine.CreateGameObject("piece");
        piece->transform().localPosition = Vec3(engine.time().time * 1.5f, 0.6f, 0.f);
        piece->AddComponent<BoxCollider>(Vec3(0.6f, 0.4f, 0.8f));
        auto* body = piece->AddComponent<Rigidbody>();
        Frames(250);
        ASSERT_TRUE(body->IsSleeping()) << "at rest on the deck";
        const Vec3 offset = piece->transform().Position() - deck->transform().Position();
        Frames(100);
        ExpectNear(piece->transform().Position() - deck->transform().Position(), offset, 1e-3f);
        EXPECT_NEAR(offset.y, 0.3f, 0.05f) << "on the deck, not in it";
        if (push) {
            body->AddForce(Vec3(0.f, 6.f, 0.f), ForceMode::VelocityChange);
            EXPECT_FALSE(body->IsSleeping());
            Frames(1);
            EXPECT_GT(body->Velocity().y, 4.f);
            EXPECT_NEAR(body->Velocity().x, 1.5f, 0.2f) << "the deck's speed";
            Frames(10);
            EXPECT_GT(piece->transform().Position().y - deck->transform().Position().y, 1.f);
        } else {
            engine.Destroy(deck);
            Frames(50);
            EXPECT_FALSE(body->IsSleeping());
            EXPECT_LT(piece->transform().Position().y, -2.f) << "falls once its deck is gone";
        }
        engine.DestroyImmediate(piece);
        if (push)
            engine.DestroyImmediate(deck);
    }
}

} // namespace
