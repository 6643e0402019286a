#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Same rotation: q and -q turn alike.
bool SameRotation(Quat a, Quat b, float tolerance = 1e-4f) {
    return std::abs(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) - 1.f) < tolerance;
}

float AngleGap(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.f);
    return std::min(d, 360.f - d);
}

::testing::AssertionResult NearVec(Vec3 actual, Vec3 expected, float tolerance) {
    if (glm::length(actual - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

} // namespace

// The angles ships, turrets and cameras set and read: what is written reads back as the same rotation,
// and, where the angles are already in their usual ranges, as the same numbers.
TEST(TransformEuler, SetAnglesReadBack) {
    struct Case {
        const char* what;
        Vec3 set;
        Vec3 read;
    };
    const Case cases[] = {
        {"level", {0, 0, 0}, {0, 0, 0}},
        {"yaw only", {0, 120, 0}, {0, 120, 0}},
        {"yaw past 180", {0, 250, 0}, {0, 250, 0}},
        {"negative yaw", {0, -90, 0}, {0, 270, 0}},
        {"yaw past 360", {0, 400, 0}, {0, 40, 0}},
        {"pitch down", {35, 0, 0}, {35, 0, 0}},
        {"pitch up", {-20, 0, 0}, {340, 0, 0}},
        {"pitch and yaw", {30, 200, 0}, {30, 200, 0}},
        {"pitch, yaw and roll", {-15, 75, 10}, {345, 75, 10}},
        {"roll only", {0, 0, -30}, {0, 0, 330}},
        {"pitch past 90 flips yaw and roll", {120, 0, 0}, {60, 180, 180}},
        {"pitch past -90", {-135, 30, 0}, {315, 210, 180}},
        {"pitch past 180", {190, 0, 0}, {350, 180, 180}},
        {"straight down", {90, 45, 0}, {90, 45, 0}},
        {"straight up", {-90, 300, 0}, {270, 300, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Transform& t = engine.CreateGameObject("body")->transform();
        t.SetEulerAngles(c.set);
        const Vec3 read = t.EulerAngles();
        for (int i = 0; i < 3; ++i)
            EXPECT_LT(AngleGap(read[i], c.read[i]), 0.01f) << "axis " << i << " read " << read[i];
        EXPECT_TRUE(SameRotation(QuatFromEuler(read), QuatFromEuler(c.set)));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0.f);
            EXPECT_LT(read[i], 360.f);
        }
    }
}

// Under a turned parent the world angles are the parent's and the child's together; the local ones are
// the child's own.
TEST(TransformEuler, WorldAndLocalAnglesUnderAParent) {
    Engine engine;
    GameObject* ship = engine.CreateGameObject("ship");
    GameObject* turret = engine.CreateGameObject("turret", &ship->transform());
    ship->transform().SetEulerAngles(Vec3(0, 90, 0));
    turret->transform().SetLocalEulerAngles(Vec3(0, 45, 0));
    EXPECT_TRUE(NearVec(turret->transform().EulerAngles(), Vec3(0, 135, 0), 1e-3f));
    EXPECT_TRUE(NearVec(turret->transform().LocalEulerAngles(), Vec3(0, 45, 0), 1e-3f));
    // A world setter under the parent leaves the world reading as written.
    turret->transform().SetEulerAngles(Vec3(10, 300, 0));
    EXPECT_TRUE(NearVec(turret->transform().EulerAngles(), Vec3(10, 300, 0), 1e-3f));
    EXPECT_TRUE(NearVec(turret->transform().LocalEulerAngles(), Vec3(10, 210, 0), 1e-3f));
}

// Every rotation survives a read and a write, including ones no Euler setter made.
TEST(TransformEuler, ArbitraryRotationsSurviveReadAndWrite) {
    Engine engine;
    Transform& t = engine.CreateGameObject("body")->transform();
    for (int i = 0; i < 64; ++i) {
        const Vec3 axis =
            glm::normalize(Vec3(std::sin(i * 1.3f), std::cos(i * 0.7f), std::sin(i * 2.1f) + 0.1f));
        const Quat q = glm::angleAxis(static_cast<float>(i) * 0.37f, axis);
        t.SetRotation(q);
        const Vec3 read = t.EulerAngles();
        t.SetEulerAngles(read);
        EXPECT_TRUE(SameRotation(t.Rotation(), q, 1e-3f)) << i;
    }
}

// Turning about an axis in the object's own frame and in the world's differ once the object is tilted;
// under a parent the world turn still reads as a world turn.
TEST(TransformRotate, AboutOwnAndWorldAxes) {
    Engine engine;
    GameObject* hull = engine.CreateGameObject("hull");
    GameObject* turret = engine.CreateGameObject("turret", &hull->transform());
    hull->transform().SetEulerAngles(Vec3(0, 0, 90)); // rolled onto its side: its up is world -x
    Transform& t = turret->transform();

    t.Rotate(Vec3(0, 1, 0), 90.f, Space::World);
    EXPECT_TRUE(SameRotation(t.Rotation(), QuatFromEuler(Vec3(0, 90, 0)) * QuatFromEuler(Vec3(0, 0, 90))));
    EXPECT_TRUE(NearVec(t.Forward(), Vec3(1, 0, 0), 1e-4f));

    t.SetLocalEulerAngles(Vec3(0));
    t.Rotate(Vec3(0, 1, 0), 90.f, Space::Self); // about its own up, which is world -x
    EXPECT_TRUE(NearVec(t.Forward(), Vec3(0, 1, 0), 1e-4f));

    t.SetLocalEulerAngles(Vec3(0));
    t.Rotate(Vec3(0, 90, 0), Space::World);
    EXPECT_TRUE(NearVec(t.Forward(), Vec3(1, 0, 0), 1e-4f));
    t.Rotate(Vec3(0, 0, 0), 45.f, Space::World); // no axis: nothing happens
    EXPECT_TRUE(NearVec(t.Forward(), Vec3(1, 0, 0), 1e-4f));
}

// Swinging about a point moves the object on a circle and turns it with the swing.
TEST(TransformRotate, AroundAPoint) {
    Engine engine;
    GameObject* parent = engine.CreateGameObject("formation");
    parent->transform().localPosition = Vec3(5, 0, 0);
    parent->transform().localScale = Vec3(2.f);
    GameObject* plane = engine.CreateGameObject("plane", &parent->transform());
    Transform& t = plane->transform();
    t.SetPosition(Vec3(10, 3, 0));
    const Vec3 carrier(0, 0, 0);
    t.RotateAround(carrier, Vec3(0, 1, 0), 90.f);
    EXPECT_TRUE(NearVec(t.Position(), Vec3(0, 3, -10), 1e-4f));
    EXPECT_TRUE(NearVec(t.Forward(), Vec3(1, 0, 0), 1e-4f));
    t.RotateAround(carrier, Vec3(0, 1, 0), 270.f);
    EXPECT_TRUE(NearVec(t.Position(), Vec3(10, 3, 0), 1e-4f));
    EXPECT_TRUE(NearVec(t.Forward(), Vec3(0, 0, 1), 1e-4f));
    // A point on the axis only turns.
    t.RotateAround(Vec3(10, 0, 0), Vec3(0, 1, 0), 180.f);
    EXPECT_TRUE(NearVec(t.Position(), Vec3(10, 3, 0), 1e-4f));
    EXPECT_TRUE(NearVec(t.Forward(), Vec3(0, 0, -1), 1e-4f));
}
