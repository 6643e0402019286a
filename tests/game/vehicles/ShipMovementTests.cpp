/*
 * These tests run a ship's movement and wave motion on the fixture's virtual clock and compare
 * speed, path distance and hull pose with values worked out by hand. MovingShip writes the
 * movement settings, assembles a ship with a path and initialises it; the test then steps time and
 * reads the movement module. Settings, optional modules and refs go in before Init, because that
 * is where the module picks up its path or warns that there is none.
 */
#include "VehicleFixture.h"

#include "Configs/ShipMovementConfig.h"
#include "Configs/VehicleConfig.h"
#include "GameplayCore/Vehicles/Ships/ShipMovement.h"
#include "GameplayCore/Vehicles/Ships/ShipMovementRefs.h"
#include "GameplayCore/Vehicles/Ships/ShipWavesSimulation.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace vehicles_test {
namespace {

using GameplayCore::ShipMovement;
using GameplayCore::VehicleModuleType;

class ShipMovementTest : public VehicleTest {
protected:
    // A ship on a long straight open path with movement switched on.
    GameplayCore::Ship* MovingShip(float acceleration, float maxSpeed, bool withObstacleRay = false) {
        _config.id = "Test";
        _config.acceleration = acceleration;
        _config.deacceleration = 4.f;
        _config.maxSpeed = maxSpeed;
        _config.rotationSmoothness = 2.f;
        _config.obstacleCheckerDistance = 10.f;
        _config.obstacleCheckerFrequency = 10.f;
        // MakeShip returns an uninitialised ship, so the module list and refs below can still be
        // filled in before Init.
        GameplayCore::Ship* ship = MakeShip("Mover", "Destroyer");
        ship->optionalModules = {VehicleModuleType::Movement};
        auto* refs = ship->gameObject().AddComponent<GameplayCore::ShipMovementRefs>();
        refs->shipMovementConfig = &_config;
        refs->path = MakePath("Route", {{0.f, 0.f, 0.f}, {0.f, 0.f, 500.f}, {0.f, 0.f, 1000.f}}, false);
        if (withObstacleRay) {
            // The check point is a child of the ship, so the obstacle test starts from a point
            // that travels with the hull, 8 units ahead of its origin.
            engine::GameObject* bow = Engine().CreateGameObject("Bow", &ship->transform());
            bow->transform().localPosition = engine::Vec3(0.f, 0.f, 8.f);
            refs->obstacleCheckPoints = {&bow->transform()};
        }
        StepFrames(1);
        ship->Init();
        return ship;
    }
    ShipMovement* Movement(GameplayCore::Ship* ship) { return ship->AllModules()->Single<ShipMovement>(); }

    // The refs component keeps a pointer to this object, so it must outlive the ship. As a fixture
    // member it does: TearDown destroys the engine before the fixture's members go.
    Configs::ShipMovementConfig _config;
};

TEST_F(ShipMovementTest, ReachesMaximumSpeedAfterAccelerationTimeAndNeverExceedsIt) {
    GameplayCore::Ship* ship = MovingShip(2.f, 5.f);
    ShipMovement* movement = Movement(ship);
    ASSERT_TRUE(movement->IsInitialized());
    // At 2 units/s² the limit of 5 is reached after 2.5 s, which is exactly the 150 frames below.
    // The speed is sampled after each one so that a brief overshoot would also be caught.
    float fastest = 0.f;
    for (int frame = 0; frame < 150; ++frame) {
        StepFrames(1);
        fastest = std::max(fastest, movement->CurrentSpeed());
    }
    // The last ramp frame lands right on the limit, so summed float steps may leave a tiny gap.
    // After three more seconds the value must be exactly the limit.
    EXPECT_NEAR(movement->CurrentSpeed(), 5.f, 1e-4f);
    Step(3.f);
    fastest = std::max(fastest, movement->CurrentSpeed());
    EXPECT_LE(fastest, 5.f);
    EXPECT_FLOAT_EQ(movement->CurrentSpeed(), 5.f);
    // And it actually sailed along the path: the distance covered matches the speed curve.
    EXPECT_NEAR(ship->transform().Position().z, movement->CurrentPathDistance(), 0.5f);
    // The ramp covers 0.5 * 2 * 2.5² = 6.25 units and the next 3 s at speed 5 add 15, about 21.25
    // in total.
    EXPECT_GT(movement->CurrentPathDistance(), 20.f);
}

// A closed path carries the excess over to the start plus a margin of 0.01, so 60 on a loop of 50
// gives 10.01. An open path stops 0.01 short of its length, so 150 on 100 gives 99.99. Distances
// within the path come back unchanged.
TEST_F(ShipMovementTest, PathEndsWrapOnLoopsAndHoldShortOfTheEndOtherwise) {
    struct Case {
        float distance, length;
        bool closed;
        float expected;
    } cases[] = {
        {60.f, 50.f, true, 10.01f},
        {20.f, 50.f, true, 20.f},
        {150.f, 100.f, false, 99.99f},
        {40.f, 100.f, false, 40.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ShipMovement::WrapDistance(c.distance, c.length, c.closed), c.expected, 1e-3f)
            << c.distance << " on " << c.length << (c.closed ? " loop" : " open");
}

TEST_F(ShipMovementTest, OpenPathLeavesTheShipJustBeforeTheEndWithItsSpeedKept) {
    GameplayCore::Ship* ship = MovingShip(20.f, 40.f);
    ShipMovement* movement = Movement(ship);
    // Reaching speed 40 takes 2 s and 40 units, and the other 960 units take 24 s. The end comes
    // after about 26 s, so the ship spends the rest of the 40 s held there.
    Step(40.f);
    EXPECT_NEAR(movement->CurrentPathDistance(), 999.99f, 0.05f);
    EXPECT_FLOAT_EQ(movement->CurrentSpeed(), 40.f);
    EXPECT_NEAR(ship->transform().Position().z, 1000.f, 0.1f);
}

// The refs' own acceleration is left unset at first, so the configured 2 applies and one second
// gives speed 2. Setting it to 6 on the running ship adds 6 in the next second, giving 8, which
// shows that the override is read during movement and not just at Init.
TEST_F(ShipMovementTest, PerShipOverrideOfZeroTakesTheConfigurationsAcceleration) {
    GameplayCore::Ship* ship = MovingShip(2.f, 50.f);
    auto* refs = ship->gameObject().GetComponent<GameplayCore::ShipMovementRefs>();
    Step(1.f);
    EXPECT_NEAR(Movement(ship)->CurrentSpeed(), 2.f, 0.05f);
    refs->acceleration = 6.f;
    Step(1.f);
    EXPECT_NEAR(Movement(ship)->CurrentSpeed(), 8.f, 0.05f);
}

TEST_F(ShipMovementTest, ObstacleAheadBrakesTheShipAndItsRemovalLetsItSpeedUpAgain) {
    GameplayCore::Ship* ship = MovingShip(2.f, 5.f, true);
    ShipMovement* movement = Movement(ship);
    int appeared = 0;
    int gone = 0;
    movement->GetObstacleChecker()->onObstacleAppeared.AddListener([&] { ++appeared; });
    movement->GetObstacleChecker()->onObstacleGone.AddListener([&] { ++gone; });
    // Full speed needs 2.5 s, so the ship is cruising at 5 before the wall appears.
    Step(3.f);
    ASSERT_FLOAT_EQ(movement->CurrentSpeed(), 5.f);

    // A wall a little ahead of the bow, moving with the ship so it stays in front for several checks.
    engine::GameObject* wall = Engine().CreateGameObject("Wall", &ship->transform());
    // The wall's centre is 6 units ahead of the check point at z = 8, within the configured
    // checking distance of 10.
    wall->transform().localPosition = engine::Vec3(0.f, 0.f, 14.f);
    wall->AddComponent<engine::BoxCollider>(engine::Vec3(6.f, 6.f, 1.f));
    Step(0.5f);
    EXPECT_EQ(appeared, 1);
    EXPECT_FALSE(movement->MoveState());
    // Braking from 5 at 4 units/s² takes 1.25 s. The two steps add up to 1.5 s, which leaves 0.25
    // s for the wall to be noticed.
    Step(1.f);
    EXPECT_EQ(appeared, 1) << "an obstacle that stays is reported once";
    EXPECT_FLOAT_EQ(movement->CurrentSpeed(), 0.f);

    Engine().Destroy(wall);
    Step(0.5f);
    EXPECT_EQ(gone, 1);
    EXPECT_TRUE(movement->MoveState());
    Step(1.f);
    // Of the 1.5 s since the wall was removed, a little goes by before the next check. At 2
    // units/s², any 0.75 s of acceleration is enough to pass 1.5.
    EXPECT_GT(movement->CurrentSpeed(), 1.5f);
    EXPECT_EQ(gone, 1);
}

TEST_F(ShipMovementTest, MissingPathIsReportedAndTheShipStaysPut) {
    // The capture has to exist before Init, which raises the warning.
    engine::LogCapture log;
    GameplayCore::Ship* ship = MakeShip("Drifter", "Destroyer");
    ship->optionalModules = {VehicleModuleType::Movement};
    ship->gameObject().AddComponent<GameplayCore::ShipMovementRefs>();
    StepFrames(1);
    ship->Init();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Not assigned path for movement module of Drifter"));
    EXPECT_FALSE(Movement(ship)->IsInitialized());
    Step(1.f);
    EXPECT_EQ(ship->transform().Position(), engine::Vec3(0.f));
}

// Lower and upper bounds are equal throughout, so no random choice can change the motion. With
// zero sway the height must stay at 0.5, while pitch up to 3 and roll up to 4 degrees combine to a
// tilt of about 5 at most (the root of 9 + 16), below the limit of 6.
TEST_F(ShipMovementTest, WavesWithoutSwayKeepTheHullsHeightButStillPitchAndRoll) {
    Configs::ShipConfig calm;
    calm.id = "Calm";
    calm.hp = 10.f;
    calm.swaySpeedBounds = {1.f, 1.f};
    calm.swayAmountBounds = {0.f, 0.f};
    calm.maxPitchAngleBounds = {3.f, 3.f};
    calm.maxRollAngleBounds = {4.f, 4.f};
    calm.pitchSpeedBounds = {1.f, 1.f};
    calm.rollSpeedBounds = {1.3f, 1.3f};
    GameplayCore::Ship* ship = MakeShip("Calm", "Destroyer");
    ship->config = &calm;
    ship->body->localPosition = engine::Vec3(0.f, 0.5f, 0.f);
    StepFrames(1);
    ship->Init();
    float maxTilt = 0.f;
    for (int i = 0; i < 240; ++i) {
        StepFrames(1);
        EXPECT_NEAR(ship->body->Position().y, 0.5f, 1e-4f);
        const engine::Vec3 up = ship->body->Up();
        // Rounding can push up.y slightly above 1, where acos would return NaN; the min prevents
        // that.
        maxTilt = std::max(maxTilt, glm::degrees(std::acos(std::min(1.f, up.y))));
    }
    EXPECT_GT(maxTilt, 2.f);
    EXPECT_LT(maxTilt, 6.f);
}

} // namespace
} // namespace vehicles_test
