/*
 * Checks curves that are looked up by the distance travelled along them. Path takes control points
 * and a closed flag, and its queries take a distance plus, if wanted, an EndOfPath that says what
 * happens beyond the ends. SmoothPath offers the same queries as a component, with answers that
 * follow its object's transform. Tolerances are wider where a smooth curve only comes close to the
 * ideal shape.
 */
#include "engine/core/Engine.h"
#include "engine/path/SmoothPath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Starts at (radius, 0, 0) and turns towards +z. The first point is not repeated at the end,
// because a closed Path joins the last one back to it.
std::vector<Vec3> Circle(float radius, int count) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(count);
        points.push_back(Vec3(radius * std::cos(a), 0.f, radius * std::sin(a)));
    }
    return points;
}

TEST(PathTest, AClosedLoopMeasuresItsWholeRoundAndWrapsPastTheEnd) {
    const Path loop(Circle(10.f, 16), true);
    EXPECT_TRUE(loop.IsClosedLoop());
    // Sixteen points on a circle: the curve hugs it, so its length is the circumference (an open path
    // would miss the last sixteenth).
    EXPECT_NEAR(loop.Length(), 2.f * kPi * 10.f, 0.05f);
    const float length = loop.Length();
    ExpectNear(loop.GetPointAtDistance(0.f), Vec3(10.f, 0.f, 0.f), 1e-4f);
    ExpectNear(loop.GetPointAtDistance(length), Vec3(10.f, 0.f, 0.f), 1e-3f);
    for (float d : {3.f, 17.5f, 40.f}) {
        ExpectNear(loop.GetPointAtDistance(d + length), loop.GetPointAtDistance(d), 1e-3f);
        // Distances below zero wrap too: with a round of about 62.8, asking for 3 becomes about
        // -122.7 and must give the same point.
        ExpectNear(loop.GetPointAtDistance(d - 2.f * length), loop.GetPointAtDistance(d), 1e-3f);
        EXPECT_NEAR(glm::length(loop.GetPointAtDistance(d)), 10.f, 0.01f) << "on the circle";
    }
    // A quarter of the way round is the fifth point.
    ExpectNear(loop.GetPointAtDistance(length * 0.25f), Vec3(0.f, 0.f, 10.f), 0.01f);
    EXPECT_NEAR(loop.GetDistanceAtControlPoint(4), length * 0.25f, 0.01f);
    // Heading along the loop: at the start the circle runs towards +z.
    ExpectNear(loop.GetDirectionAtDistance(0.f), Vec3(0.f, 0.f, 1.f), 1e-3f);
    // No yaw means facing +z, the direction checked just above.
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(loop.GetRotationAtDistance(0.f)).y), 0.f, 0.1f);
}

TEST(PathTest, AnOpenPathRunsFromTheFirstPointToTheLastAndTreatsItsEndsAsAsked) {
    const Path line({{0.f, 0.f, 0.f}, {10.f, 0.f, 0.f}, {20.f, 0.f, 0.f}, {30.f, 0.f, 0.f}}, false);
    EXPECT_NEAR(line.Length(), 30.f, 1e-3f);
    ExpectNear(line.GetPointAtDistance(12.5f), Vec3(12.5f, 0.f, 0.f), 1e-3f);
    // 35 is 5 beyond the end of a 30 long line: Loop starts over and gives 5, Stop holds at 30,
    // Reverse turns back to 25.
    ExpectNear(line.GetPointAtDistance(35.f, EndOfPath::Loop), Vec3(5.f, 0.f, 0.f), 1e-3f);
    ExpectNear(line.GetPointAtDistance(35.f, EndOfPath::Stop), Vec3(30.f, 0.f, 0.f), 1e-3f);
    ExpectNear(line.GetPointAtDistance(35.f, EndOfPath::Reverse), Vec3(25.f, 0.f, 0.f), 1e-3f);
    // At the very end there is no point further on to aim at, yet the heading must still be that
    // of the last stretch.
    ExpectNear(line.GetDirectionAtDistance(30.f, EndOfPath::Stop), Vec3(1.f, 0.f, 0.f), 1e-4f);
    // A turn: the curve passes through the corner point and heads off along the new leg.
    const Path corner({{0.f, 0.f, 0.f}, {10.f, 0.f, 0.f}, {10.f, 0.f, 10.f}}, false);
    // Finds the corner in two ways, by searching for the nearest place on the curve and by its
    // control point's distance, which must agree.
    EXPECT_NEAR(corner.GetClosestDistanceAlongPath(Vec3(10.f, 0.f, 0.f)), corner.GetDistanceAtControlPoint(1),
                0.01f);
    ExpectNear(corner.GetPointAtDistance(corner.GetDistanceAtControlPoint(1)), Vec3(10.f, 0.f, 0.f), 1e-3f);
    ExpectNear(corner.GetPointAtDistance(corner.Length(), EndOfPath::Stop), Vec3(10.f, 0.f, 10.f), 1e-3f);
    EXPECT_GT(corner.Length(), 20.f) << "passing through the corner point, the curve swings out around it";
    EXPECT_LT(corner.Length(), 21.f);
    // Degenerate paths answer without failing.
    EXPECT_EQ(Path().GetPointAtDistance(3.f), Vec3(0.f));
    // A single point has no length to wrap the distance by, so the point itself is the answer even
    // for a closed loop.
    EXPECT_EQ(Path({{1.f, 2.f, 3.f}}, true).GetPointAtDistance(3.f), Vec3(1.f, 2.f, 3.f));
}

TEST(PathTest, ALevelRouteFollowsItsObject) {
    Engine engine;
    GameObject* route = engine.CreateGameObject("route");
    auto* path = route->AddComponent<SmoothPath>(std::vector<Vec3>{{0.f, 0.f, 0.f}, {0.f, 0.f, 50.f}}, false);
    ExpectNear(path->GetPointAtDistance(10.f), Vec3(0.f, 0.f, 10.f), 1e-3f);
    // Moved only after the path was built and queried, so an answer in world space kept from
    // before would show up as wrong.
    route->transform().localPosition = Vec3(100.f, 0.f, 0.f);
    route->transform().localRotation = QuatFromEuler(Vec3(0.f, 90.f, 0.f));
    // The local point (0, 0, 10) turned 90 degrees about y becomes (10, 0, 0), and the object's
    // offset of 100 makes it 110.
    ExpectNear(path->GetPointAtDistance(10.f), Vec3(110.f, 0.f, 0.f), 1e-3f);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(path->GetRotationAtDistance(10.f)).y), 90.f, 0.1f);
    // Moving and turning the object does not stretch the route.
    EXPECT_NEAR(path->Length(), 50.f, 1e-3f);
}

} // namespace
