/*
 * Checks the box, plane and ray maths against numbers worked out by hand. A box comes from a
 * centre and a full size, or from two corners through FromMinMax. A ray normalises its direction,
 * so the distances that IntersectRay and Raycast write out are true lengths, and GetPoint turns
 * them back into positions.
 */
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectVec(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(Bounds, ShapeAccessorsAndEncapsulate) {
    // The second argument is the full size: the centre (1, 2, 3) less half of (2, 4, 6) puts the
    // minimum at the origin.
    Bounds b(Vec3(1, 2, 3), Vec3(2, 4, 6));
    ExpectVec(b.Extents(), Vec3(1, 2, 3));
    ExpectVec(b.Min(), Vec3(0, 0, 0));
    ExpectVec(b.Max(), Vec3(2, 4, 6));
    EXPECT_TRUE(b.Contains(Vec3(2, 4, 6)));
    EXPECT_FALSE(b.Contains(Vec3(2.01f, 4, 6)));

    b.Encapsulate(Vec3(-1, 5, 3));
    ExpectVec(b.Min(), Vec3(-1, 0, 0));
    ExpectVec(b.Max(), Vec3(2, 5, 6));
    // The z values come larger first, 10 then 8, and the grown box must still reach 10.
    b.Encapsulate(Bounds::FromMinMax(Vec3(0, 0, 10), Vec3(1, 1, 8)));
    ExpectVec(b.Max(), Vec3(2, 5, 10));
}

TEST(Bounds, ClosestPointAndSqrDistance) {
    const Bounds b(Vec3(0), Vec3(2)); // -1..1 on every axis
    struct Case {
        Vec3 point, closest;
        float sqr;
    };
    for (const Case& c : {Case{Vec3(0.5f, 0, 0), Vec3(0.5f, 0, 0), 0.f},   // inside: itself
                          Case{Vec3(3, 0, 0), Vec3(1, 0, 0), 4.f},         // off a face
                          Case{Vec3(2, -3, 0.5f), Vec3(1, -1, 0.5f), 5.f}, // off an edge
                          Case{Vec3(2, 2, 2), Vec3(1, 1, 1), 3.f}}) {      // off a corner
        ExpectVec(b.ClosestPoint(c.point), c.closest);
        EXPECT_NEAR(b.SqrDistance(c.point), c.sqr, 1e-5f);
    }
}

TEST(Bounds, IntersectsTouchingAndSeparate) {
    const Bounds a = Bounds::FromMinMax(Vec3(0), Vec3(1));
    // Sharing only the face at x = 1 counts as intersecting.
    EXPECT_TRUE(a.Intersects(Bounds::FromMinMax(Vec3(1, 0, 0), Vec3(2, 1, 1))));
    EXPECT_TRUE(a.Intersects(Bounds::FromMinMax(Vec3(0.2f), Vec3(0.3f))));
    EXPECT_FALSE(a.Intersects(Bounds::FromMinMax(Vec3(0, 1.1f, 0), Vec3(1, 2, 1))));
}

TEST(Bounds, IntersectRay) {
    const Bounds b(Vec3(0, 0, 10), Vec3(2)); // z 9..11
    float d = -1.f;
    EXPECT_TRUE(b.IntersectRay(Ray(Vec3(0), Vec3(0, 0, 5)), d));
    EXPECT_NEAR(d, 9.f, 1e-5f);

    // Diagonal entry through the x face.
    const Ray diagonal(Vec3(-3, 0, 8), Vec3(1, 0, 1));
    // The ray reaches the x slab after moving 2 along each axis and the z slab after 1; the later
    // one is the entry, so z is 8 + 2 = 10.
    EXPECT_TRUE(b.IntersectRay(diagonal, d));
    ExpectVec(diagonal.GetPoint(d), Vec3(-1, 0, 10));

    // Starting inside: hit at distance 0.
    EXPECT_TRUE(b.IntersectRay(Ray(Vec3(0, 0, 10), Vec3(1, 0, 0)), d));
    EXPECT_EQ(d, 0.f);

    // A marker value: a miss must leave the distance as it was.
    d = 42.f;
    EXPECT_FALSE(b.IntersectRay(Ray(Vec3(0), Vec3(0, 0, -1)), d));      // box behind the ray
    EXPECT_FALSE(b.IntersectRay(Ray(Vec3(2, 0, 0), Vec3(0, 0, 1)), d)); // parallel, outside the slab
    EXPECT_FALSE(b.IntersectRay(Ray(Vec3(0, 5, 0), Vec3(0, 0, 1)), d));
    EXPECT_EQ(d, 42.f);
}

TEST(Plane, RaycastInFrontBehindAndParallel) {
    // The normal comes first, with length 2 on purpose of scale: left unnormalised, the signed
    // distance tested below would be -6 instead of -3.
    const Plane water(Vec3(0, 2, 0), Vec3(0, 1, 0)); // y = 1
    float enter = 0.f;
    const Ray down(Vec3(3, 11, 0), Vec3(0, -1, 0));
    EXPECT_TRUE(water.Raycast(down, enter));
    EXPECT_NEAR(enter, 10.f, 1e-5f);
    ExpectVec(down.GetPoint(enter), Vec3(3, 1, 0));

    // Unlike IntersectRay, a failed Raycast still writes its distance: negative when the plane
    // lies behind, 0 when the ray runs parallel.
    EXPECT_FALSE(water.Raycast(Ray(Vec3(0, 11, 0), Vec3(0, 1, 0)), enter));
    EXPECT_NEAR(enter, -10.f, 1e-5f);
    EXPECT_FALSE(water.Raycast(Ray(Vec3(0, 11, 0), Vec3(1, 0, 0)), enter));
    EXPECT_EQ(enter, 0.f);

    EXPECT_NEAR(water.GetDistanceToPoint(Vec3(5, -2, 5)), -3.f, 1e-6f);
    ExpectVec(water.ClosestPointOnPlane(Vec3(5, -2, 5)), Vec3(5, 1, 5));
}

TEST(Ray, DirectionIsNormalised) {
    const Ray r(Vec3(1, 0, 0), Vec3(0, 3, 4));
    EXPECT_NEAR(glm::length(r.direction), 1.f, 1e-6f);
    ExpectVec(r.GetPoint(5.f), Vec3(1, 3, 4));
}

} // namespace
} // namespace engine
