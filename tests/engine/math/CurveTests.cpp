#include "engine/math/Curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(Curve, LinearCurveAtKeysBetweenAndOutside) {
    const Curve c = Curve::Linear(0.f, 1.f, 2.f, 0.f);
    struct Case {
        float t, expected;
    };
    for (const Case& k : {Case{0.f, 1.f}, Case{2.f, 0.f}, Case{1.f, 0.5f}, Case{0.5f, 0.75f}, Case{-5.f, 1.f},
                          Case{9.f, 0.f}}) {
        EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-6f) << "t=" << k.t;
    }
}

TEST(Curve, EaseInOutIsFlatAtEndsAndSymmetric) {
    const Curve c = Curve::EaseInOut(0.f, 0.f, 1.f, 10.f);
    EXPECT_NEAR(c.Evaluate(0.5f), 5.f, 1e-5f);
    // Smoothstep: 3s^2 - 2s^3.
    EXPECT_NEAR(c.Evaluate(0.25f), 10.f * 0.15625f, 1e-5f);
    EXPECT_NEAR(c.Evaluate(0.25f) + c.Evaluate(0.75f), 10.f, 1e-5f);
    EXPECT_LT(c.Evaluate(0.01f), 0.01f);
}

TEST(Curve, HermiteUsesTangentsScaledBySegmentLength) {
    // Over a segment of length 2 a slope of 1 on both sides is the straight line v = t.
    const Curve line({{0.f, 0.f, 1.f, 1.f}, {2.f, 2.f, 1.f, 1.f}});
    EXPECT_NEAR(line.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(line.Evaluate(1.5f), 1.5f, 1e-6f);
    // A rising out-tangent lifts the start of a flat segment above its keys.
    const Curve bump({{0.f, 0.f, 0.f, 4.f}, {1.f, 0.f, 0.f, 0.f}});
    EXPECT_NEAR(bump.Evaluate(0.5f), 0.5f, 1e-6f); // h10(0.5) = 0.125, times slope 4
}

TEST(Curve, KeysAreSortedAndMultiSegmentEvaluatesEachSegment) {
    Curve c({{2.f, 0.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
    ASSERT_EQ(c.Length(), 3);
    EXPECT_EQ(c.Keys()[1].time, 1.f);
    EXPECT_NEAR(c.Evaluate(1.f), 1.f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(1.5f), 0.5f, 1e-6f);

    EXPECT_EQ(c.AddKey(1.f, 3.f), 1); // replaces the key at t = 1
    EXPECT_EQ(c.Length(), 3);
    EXPECT_NEAR(c.Evaluate(1.f), 3.f, 1e-6f);
    c.RemoveKey(1);
    EXPECT_NEAR(c.Evaluate(1.f), 0.f, 1e-6f);
}

TEST(Curve, DegenerateCurves) {
    EXPECT_EQ(Curve().Evaluate(3.f), 0.f);
    EXPECT_EQ(Curve({{1.f, 7.f, 0.f, 0.f}}).Evaluate(-1.f), 7.f);
    EXPECT_EQ(Curve::Constant(0.f, 1.f, 2.5f).Evaluate(0.3f), 2.5f);
    const float inf = std::numeric_limits<float>::infinity();
    const Curve step({{0.f, 1.f, 0.f, inf}, {1.f, 5.f, 0.f, 0.f}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.f);
    EXPECT_EQ(step.Evaluate(1.f), 5.f);
}

} // namespace
} // namespace engine
