/*
 * Checks rounds, blasts and aiming on a bare engine, without the game around it. The first tests
 * call the explosion formulas directly; the others use a fixture that sets up physics, models and
 * ammunition templates, places boxes and damage counters, and steps frames of a sixtieth of a
 * second. A round is instantiated from its template, given its configuration and then its shot
 * data, after which frames carry it to an impact or its fuse. Objects are built inside Construct,
 * and frames are stepped before a blast so that physics knows the colliders.
 */
#include "Configs/AmmoConfig.h"
#include "GameplayCore/Aircrafts/AircraftHelper.h"
#include "GameplayCore/Ammo/AmmoTemplates.h"
#include "GameplayCore/Ammo/ExplosionHelper.h"
#include "GameplayCore/Ammo/Mine.h"
#include "GameplayCore/Ammo/TargetedAmmo.h"
#include "GameplayCore/Destruction/DestroyablePiece.h"
#include "GameplayCore/Destruction/IDamageable.h"
#include "Helpers/CalculationHelper.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/model/ModelLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Resources.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

using engine::Vec2;
using engine::Vec3;
using GameplayCore::ExplosionHelper;

namespace {

// A vehicle stand-in: takes damage and owns breakable pieces.
class DamageDummy : public engine::Component, public GameplayCore::IDamageable {
public:
    engine::Transform* Body() const override { return &transform(); }
    // Keeps the sum and the number of calls apart, so a test can tell one full hit from several
    // smaller ones that add up to the same damage.
    void TakeDamage(float amount) override {
        taken += amount;
        ++hits;
    }
    float taken = 0.f;
    int hits = 0;
};

class AmmunitionTest : public ::testing::Test {
protected:
    // The fixed seed makes the random parts of a blast repeat from run to run. The content folder
    // is set before the model library loads from it, and the templates are registered before a
    // test instantiates a round.
    AmmunitionTest() {
        engine::Random::Shared().Seed(7);
        engine.GetOrAddSystem<engine::Scheduler>();
        engine::Tweens::Of(engine);
        engine::PhysicsWorld::Of(engine);
        engine::Resources::SetContentFolder(AIRSTRIKE_CONTENT_DIR);
        engine::ModelLibrary::Of(engine).LoadContent();
        GameplayCore::RegisterAmmoTemplates(engine);
    }
    // The folder is a setting shared by the whole process, so it is cleared here and does not
    // carry over into the next test.
    ~AmmunitionTest() override { engine::Resources::SetContentFolder(""); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.RunFrame(1.f / 60.f);
    }

    // A frozen breakable box of its own mass.
    GameplayCore::DestroyablePiece* Piece(Vec3 at, float mass, engine::Transform* parent = nullptr) {
        GameplayCore::DestroyablePiece* piece = nullptr;
        engine.Construct([&] {
            engine::GameObject* go = engine.CreateGameObject("Piece", parent);
            go->transform().SetPosition(at);
            go->AddComponent<engine::BoxCollider>(Vec3(1.f));
            go->AddComponent<engine::Rigidbody>()->SetMass(mass);
            piece = go->AddComponent<GameplayCore::DestroyablePiece>();
            // Tells the piece to keep the mass set on its body above. The flag is set inside the
            // same Construct call that adds the component.
            piece->manualMassEntering = true;
        });
        return piece;
    }
    DamageDummy* Vehicle(Vec3 at) {
        DamageDummy* dummy = nullptr;
        engine.Construct([&] {
            engine::GameObject* go = engine.CreateGameObject("Vehicle");
            go->transform().SetPosition(at);
            dummy = go->AddComponent<DamageDummy>();
        });
        return dummy;
    }
    engine::Collider* ColliderOf(GameplayCore::DestroyablePiece* piece) {
        return piece->gameObject().GetComponent<engine::Collider>();
    }
    // A round as the weapons make it: a template with its configuration and shot.
    engine::GameObject* Round(Vec3 at, const Configs::AmmoConfig& config, Vec3 target, float acceleration) {
        // The round starts at the given point facing its target, so the two points must differ or
        // there is no direction to look in. Init takes a pointer to the configuration, so a test
        // keeps it in a local that lasts as long as its frames run.
        engine::GameObject* go = nullptr;
        engine.Construct(
            [&] { go = engine.Instantiate(config.ammoPrefab, at, engine::QuatLookRotation(target - at)); });
        auto* ammo = go->GetComponent<GameplayCore::BaseAmmo>();
        ammo->Init(&config);
        auto data = std::make_shared<GameplayCore::AmmoData>();
        data->getTargetPosition = [target] { return target; };
        data->acceleration = acceleration;
        ammo->SetData(data);
        return go;
    }

    engine::Engine engine;
};

Configs::TargetedAmmoConfig RocketConfig() {
    Configs::TargetedAmmoConfig config;
    config.ammoPrefab = "GuidedRocket";
    config.explosionPrefab = "ExplosionMedium";
    config.initSpeed = 10.f;
    config.explosionRadius = 10.f;
    config.maxDamage = 100.f;
    // Full damage at the centre, falling evenly to none at the radius: at 4 units of 10 a hit does
    // 60 of the 100. The bounds below work the same way, with x the strength at the centre and y
    // the strength at the edge.
    config.damageCurve = engine::Curve::Linear(0.f, 1.f, 1.f, 0.f);
    config.forceBounds = Vec2(100.f, 0.f);
    config.torqueBounds = Vec2(10.f, 0.f);
    config.turningSpeed = 5.f;
    return config;
}

TEST(ExplosionMath, ForceSpinAndDamageFallOffWithDistanceOverTheRadius) {
    const engine::Curve linear = engine::Curve::Linear(0.f, 1.f, 1.f, 0.f);
    struct Case {
        Vec3 point;
        float radius;
        float fraction;
    } cases[] = {{Vec3(0.f), 10.f, 0.f},          {Vec3(4.f, 0.f, 0.f), 10.f, 0.4f},
                 {Vec3(0.f, 0.f, 8.f), 4.f, 1.f}, {Vec3(3.f, 4.f, 0.f), 10.f, 0.5f},
                 {Vec3(9.f, 0.f, 0.f), 0.f, 0.f}, {Vec3(4.f, 0.f, 0.f), 20.f, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.point.x << "," << c.point.y << "," << c.point.z
                                        << " radius " << c.radius);
        EXPECT_NEAR(ExplosionHelper::DistanceFraction(Vec3(0.f), c.point, c.radius), c.fraction, 1e-5f);
        EXPECT_NEAR(ExplosionHelper::CalculateDamage(Vec3(0.f), c.point, c.radius, linear), 1.f - c.fraction,
                    1e-4f);
        // Only the upper limit of the spin is checked. At fraction 0.4 it is 150 * 0.6 = 90.
        const float m = 150.f * (1.f - c.fraction);
        const Vec3 torque = ExplosionHelper::CalculateTorque(Vec3(0.f), c.point, c.radius, Vec2(150.f, 0.f));
        EXPECT_LE(glm::length(torque), m + 1e-3f);
    }
}

// The upward part is drawn at random, so each push is tried 20 times against its range. At the
// centre the force is 200 and the range 60 to 100. Halfway out with force 150 it is 75 sideways
// and 22.5 to 37.5 upwards.
TEST(ExplosionMath, APushIsOutwardsHorizontallyAndAlwaysUpwards) {
    for (int i = 0; i < 20; ++i) {
        // Straight at the centre: nothing sideways, 30-50 % of the centre's force upwards.
        const Vec3 centre = ExplosionHelper::CalculateVelocity(Vec3(0.f), Vec3(0.f), 10.f, Vec2(200.f, 50.f));
        EXPECT_FLOAT_EQ(centre.x, 0.f);
        EXPECT_FLOAT_EQ(centre.z, 0.f);
        EXPECT_GE(centre.y, 60.f);
        EXPECT_LE(centre.y, 100.f);
        // A ship round's blast, 2.5 units out at the epicentre's height: half the force sideways.
        const Vec3 side =
            ExplosionHelper::CalculateVelocity(Vec3(0.f), Vec3(2.5f, 0.f, 0.f), 5.f, Vec2(150.f, 0.f));
        EXPECT_FLOAT_EQ(side.x, 75.f);
        EXPECT_FLOAT_EQ(side.z, 0.f);
        EXPECT_GE(side.y, 22.5f);
        EXPECT_LE(side.y, 37.5f);
        // Below the centre the push still goes up.
        EXPECT_GT(
            ExplosionHelper::CalculateVelocity(Vec3(0.f), Vec3(0.f, -3.f, 1.f), 10.f, Vec2(100.f, 0.f)).y,
            0.f);
    }
}

TEST_F(AmmunitionTest, AVehicleTakesDamageOnceByItsNearestPartOrInFullWhenHitDirectly) {
    auto config = RocketConfig();
    Frames(1);
    // All three vehicles have their own origin at the blast and differ in where their parts are.
    // Damage measured from the vehicle instead of its parts would give all three the full amount.
    DamageDummy* near = Vehicle(Vec3(0.f));
    GameplayCore::DestroyablePiece* nearHull = Piece(Vec3(0.f, 0.f, 0.f), 5.f, &near->transform());
    Piece(Vec3(1.5f, 0.f, 0.f), 5.f, &near->transform());
    DamageDummy* far = Vehicle(Vec3(0.f));
    // Its nearest face is 4 units from the blast (the box reaches 0.5 towards it).
    Piece(Vec3(0.f, 0.f, 4.5f), 5.f, &far->transform());
    Piece(Vec3(0.f, 0.f, 6.f), 5.f, &far->transform());
    DamageDummy* outside = Vehicle(Vec3(0.f));
    Piece(Vec3(30.f, 0.f, 0.f), 5.f, &outside->transform());
    Frames(2);

    // The round hangs 50 units up, clear of the boxes, and the impact is reported by hand at the
    // origin. No frame runs afterwards, so its own flight adds nothing to the damage.
    engine::GameObject* round = Round(Vec3(0.f, 50.f, 0.f), config, Vec3(0.f, 60.f, 0.f), 0.f);
    auto* ammo = round->GetComponent<GameplayCore::BaseAmmo>();
    ammo->AmmoData()->damageModifier = 1.5f;
    ExplosionHelper::OnAmmoImpact(ColliderOf(nearHull), Vec3(0.f), ammo, true);
    EXPECT_FLOAT_EQ(near->taken, 150.f);
    EXPECT_EQ(near->hits, 1) << "its second part in range adds nothing";
    // The nearest face is 4 of 10 units away, so 0.6 of the damage is left: 0.6 * 1.5 * 100 = 90.
    // The part at 6 units is in range too, but the vehicle is hit once.
    EXPECT_NEAR(far->taken, 0.6f * 1.5f * 100.f, 1e-3f);
    EXPECT_EQ(far->hits, 1);
    EXPECT_EQ(outside->hits, 0);
}

TEST_F(AmmunitionTest, AnExplosionThrowsPiecesUpAndOutAndTheHeavierOneFliesSlower) {
    Frames(1);
    // Both boxes are 3 units from the blast, on opposite sides, so they get the same share of the
    // force and differ in mass alone.
    GameplayCore::DestroyablePiece* light = Piece(Vec3(3.f, 0.f, 0.f), 2.f);
    GameplayCore::DestroyablePiece* heavy = Piece(Vec3(-3.f, 0.f, 0.f), 20.f);
    GameplayCore::DestroyablePiece* beyond = Piece(Vec3(0.f, 0.f, 30.f), 2.f);
    Frames(2);
    int hits = 0;
    light->OnHit.AddListener([&] { ++hits; });
    ExplosionHelper::SimulateExplosion(Vec3(0.f), 300.f, 10.f, 8.f, false);
    Frames(1);
    const Vec3 vl = light->GetComponent<engine::Rigidbody>()->Velocity();
    const Vec3 vh = heavy->GetComponent<engine::Rigidbody>()->Velocity();
    EXPECT_EQ(hits, 1);
    EXPECT_GT(vl.x, 0.f);
    EXPECT_LT(vh.x, 0.f);
    EXPECT_GT(vl.y, 0.f);
    // The exact ratio would be 10. The random upward part and the first frame's gravity shift it,
    // so a factor of 5 is asked for.
    EXPECT_GT(glm::length(vl), 5.f * glm::length(vh)) << "ten times the mass, a tenth of the speed";
    EXPECT_TRUE(beyond->GetComponent<engine::Rigidbody>()->IsKinematic()) << "out of reach stays frozen";
}

TEST_F(AmmunitionTest, ARoundSteersToItsTargetSpeedsUpAndExplodesOnTheFirstPieceItTouches) {
    auto config = RocketConfig();
    Frames(1);
    GameplayCore::DestroyablePiece* wall = Piece(Vec3(0.f, 0.f, 40.f), 3.f);
    Frames(2);
    // Speed 10 with the acceleration that covers 40 units in 2 seconds.
    const float acceleration = Helpers::CalculationHelper::CalculateAcceleration(10.f, 2.f, 40.f);
    EXPECT_FLOAT_EQ(acceleration, 10.f);
    engine::GameObject* round = Round(Vec3(0.f), config, Vec3(0.f, 0.f, 40.f), acceleration);
    auto* ammo = round->GetComponent<GameplayCore::TargetedAmmo>();
    // This reference turns false when the object is destroyed, so it can be tested at the end,
    // when the plain pointer must no longer be used.
    engine::Ref<engine::GameObject> alive(round);
    Frames(60);
    // After one second the speed is 10 + 10 = 20 and the distance 10 + 5 = 15. The tolerances take
    // in the frame-by-frame steps.
    EXPECT_NEAR(ammo->CurrentSpeed(), 20.f, 0.5f);
    EXPECT_NEAR(round->transform().Position().z, 15.f, 0.6f);
    int frames = 0;
    while (!ammo->WasExploded() && frames++ < 120)
        Frames(1);
    EXPECT_TRUE(ammo->WasExploded());
    // The round still has its place after the blast, as it is removed later. The wall's near face
    // is at 39.5, half a unit before its centre.
    EXPECT_NEAR(round->transform().Position().z, 39.f, 1.2f) << "it went off at the wall";
    EXPECT_FALSE(wall->GetComponent<engine::Rigidbody>()->IsKinematic()) << "the wall piece was pushed";
    EXPECT_NE(engine.Find("ExplosionMedium"), nullptr);
    Frames(120);
    EXPECT_FALSE(alive) << "the spent round is removed after its trail fades";
}

// A close target with a quick flight time asks the shot to slow down hard (an Apache right above the
// helicopter it fires at). A shot that misses by its scatter must come round again, not slow through
// zero and fly off backwards until its fuse.
TEST_F(AmmunitionTest, AShotToldToSlowDownNeverTurnsBackAwayFromItsTarget) {
    auto config = RocketConfig();
    config.initSpeed = 25.f;
    config.turningSpeed = 3.f;
    config.minSpeed = 6.f;
    config.autoDestroyTime = 6.f;
    Frames(1);
    const Vec3 target(0.f, 15.f, 6.f);
    // The slowing is 2 * (6 - 25 * 1.24) / 1.24 squared, about -32.5. Without the minimum speed of
    // 6 the round would reach zero after about 0.77 seconds.
    const float acceleration = Helpers::CalculationHelper::CalculateAcceleration(25.f, 1.24f, 6.f);
    ASSERT_LT(acceleration, -30.f);
    // Launched at the target with a sideways scatter, so it passes beside it.
    engine::GameObject* go = nullptr;
    // Built by hand because Round aims straight at its target, while this one has to start off
    // towards a point 3 units beside it.
    engine.Construct([&] {
        go =
            engine.Instantiate(config.ammoPrefab, Vec3(0.f, 15.f, 0.f),
                               engine::QuatLookRotation(target + Vec3(3.f, 0.f, 0.f) - Vec3(0.f, 15.f, 0.f)));
    });
    auto* ammo = go->GetComponent<GameplayCore::TargetedAmmo>();
    ammo->Init(&config);
    auto data = std::make_shared<GameplayCore::AmmoData>();
    data->getTargetPosition = [target] { return target; };
    data->acceleration = acceleration;
    ammo->SetData(data);
    float farthest = 0.f;
    float closestLate = 1e9f;
    // 330 frames are 5.5 seconds, which ends before the 6-second fuse, so the fuse does not cut
    // the watch short.
    for (int frame = 0; frame < 330 && !ammo->WasExploded(); ++frame) {
        Frames(1);
        const float distance = glm::length(go->transform().Position() - target);
        farthest = std::max(farthest, distance);
        // The first pass falls within the first second. Later frames alone are counted here, so a
        // close distance means that the round came back.
        if (frame > 60)
            closestLate = std::min(closestLate, distance);
        EXPECT_GE(ammo->CurrentSpeed(), config.minSpeed - 1e-3f) << "frame " << frame;
    }
    EXPECT_LT(farthest, 12.f) << "it stays round its target";
    EXPECT_LT(closestLate, 1.5f) << "and comes back round it, close";
}

TEST_F(AmmunitionTest, ARoundThatTouchesNothingGoesOffAtItsFuseOnce) {
    auto config = RocketConfig();
    config.autoDestroyTime = 0.5f;
    Frames(1);
    // Starts capturing before the round exists, so the fuse message cannot be missed.
    engine::LogCapture log;
    engine::GameObject* round = Round(Vec3(0.f, 100.f, 0.f), config, Vec3(0.f, 200.f, 0.f), 0.f);
    auto* ammo = round->GetComponent<GameplayCore::BaseAmmo>();
    // The fuse of 0.5 seconds is 30 frames. The round is checked at 25 and 35 frames, on either
    // side of it, and the 30 frames after that would show a second explosion in the log.
    Frames(25);
    EXPECT_FALSE(ammo->WasExploded());
    Frames(10);
    EXPECT_TRUE(ammo->WasExploded());
    Frames(30);
    int fused = 0;
    for (const auto& entry : log.Entries())
        fused += entry.message == "Destroyed automatically" ? 1 : 0;
    EXPECT_EQ(fused, 1);
}

TEST_F(AmmunitionTest, AMineSwingsLessAndLessAndStopsAtTheEndOfItsSwingTime) {
    Configs::MineConfig config;
    config.ammoPrefab = "Mine";
    config.initSpeed = 1.f;
    // Each range has equal ends, so nothing is left to chance but the direction of the spin, which
    // is why its speed is compared without its sign.
    config.swingingDurationBounds = Vec2(2.f);
    config.startSwingAngleBounds = Vec2(30.f);
    config.startSwingFrequencyBounds = Vec2(3.f);
    config.rotatingSpeedBounds = Vec2(90.f);
    Frames(1);
    engine::GameObject* round = Round(Vec3(0.f, 100.f, 0.f), config, Vec3(0.f, 100.f, 500.f), 0.f);
    auto* mine = round->GetComponent<GameplayCore::Mine>();
    EXPECT_FLOAT_EQ(mine->SwingingDuration(), 2.f);
    EXPECT_FLOAT_EQ(std::fabs(mine->RotatingSpeed()), 90.f);
    engine::Transform* swing = mine->swingingBody;
    auto angle = [swing] {
        const Vec3 forward = swing->localRotation * Vec3(0.f, 0.f, 1.f);
        // Reads the tilt from how far the forward axis points up or down. The clamp keeps rounding
        // from pushing the value past 1, where asin has no result.
        return glm::degrees(std::asin(std::clamp(-forward.y, -1.f, 1.f)));
    };
    float early = 0.f, late = 0.f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        (i < 20 ? early : late) = std::max(i < 20 ? early : late, std::fabs(angle()));
    }
    EXPECT_LE(early, 30.f + 1e-3f);
    EXPECT_GT(early, late);
    // Brings the total to 121 frames, just past the 2-second swing time, so the angle read next is
    // the one the mine must keep.
    Frames(61);
    EXPECT_LE(std::fabs(angle()), 15.5f) << "after a second the swing is within half its start";
    const float stopped = angle();
    Frames(30);
    EXPECT_FLOAT_EQ(angle(), stopped) << "after the swing time it keeps its last angle";
}

TEST_F(AmmunitionTest, TheAimPointLiesBeyondTheSurfaceHitButNeverDeepUnderTheWater) {
    engine.Construct([&] {
        engine::GameObject* sea = engine.CreateGameObject("Sea");
        // The box is 0.2 thick and centred at -0.1, which puts the water's surface at height 0.
        sea->AddComponent<engine::BoxCollider>(Vec3(400.f, 0.2f, 400.f))->SetCenter(Vec3(0.f, -0.1f, 0.f));
    });
    Frames(2);
    const Vec3 dir(0.f, -0.6f, 0.8f);
    const Vec3 hitPoint(5.f, 0.f, 40.f);
    const Vec3 aim =
        GameplayCore::AircraftHelper::CalculateLaserPosition(engine::Ray(hitPoint - dir * 50.f, dir));
    EXPECT_NEAR(aim.x, 5.f, 1e-3f);
    // The aim point lies 2 units past the hit along the ray: z is 40 + 2 * 0.8 = 41.6. The height
    // would be -1.2 the same way but is held at -0.1.
    EXPECT_NEAR(aim.y, -0.1f, 1e-3f);
    EXPECT_NEAR(aim.z, 41.6f, 1e-3f);
    const Vec3 sky = GameplayCore::AircraftHelper::CalculateLaserPosition(
        engine::Ray(Vec3(0.f, 5.f, 0.f), Vec3(0.f, 1.f, 0.f)));
    EXPECT_EQ(sky, Vec3(0.f)) << "nothing hit: the world origin";
}

} // namespace
