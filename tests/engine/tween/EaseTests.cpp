/*
 * Checks the easing curves by value: a table runs the listed curves through the same test of ends,
 * middle and clamping, and two plain tests cover the overshoot of the Back curves and the lookup
 * of curves by name.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float half; // value at t = 0.5
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, PinsTheEndsAndPassesTheMiddle) {
    const EaseCase c = GetParam();
    // The ends are compared exactly, the middle with a tolerance. An exponential curve does not
    // reach 0 by its formula alone: 2 to the power -10 is about 0.001.
    EXPECT_EQ(EaseValue(c.ease, 0.f), 0.f) << EaseName(c.ease);
    EXPECT_EQ(EaseValue(c.ease, 1.f), 1.f) << EaseName(c.ease);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-5f) << EaseName(c.ease);
    // Out of range progress is clamped, never extrapolated.
    EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.f);
    EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.f);
}

// The In and Out values of a family add up to 1, as 0.25 and 0.75 do for Quad, and the InOut
// curves cross at 0.5. A new row can be checked the same way.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                      EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                      EaseCase{Ease::InSine, 1.f - std::sqrt(0.5f)}, EaseCase{Ease::OutSine, std::sqrt(0.5f)},
                      EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InCubic, 0.125f},
                      EaseCase{Ease::OutCubic, 0.875f}, EaseCase{Ease::InOutCubic, 0.5f},
                      EaseCase{Ease::InQuart, 0.0625f}, EaseCase{Ease::OutQuart, 0.9375f},
                      EaseCase{Ease::InQuint, 0.03125f}, EaseCase{Ease::OutQuint, 0.96875f},
                      EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
                      EaseCase{Ease::InOutExpo, 0.5f}, EaseCase{Ease::InCirc, 1.f - std::sqrt(0.75f)},
                      EaseCase{Ease::OutCirc, std::sqrt(0.75f)}, EaseCase{Ease::InOutCirc, 0.5f},
                      // (1 + s) / 8 - s / 4 with s = 1.70158
                      EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InBounce, 0.234375f},
                      EaseCase{Ease::OutBounce, 0.765625f}, EaseCase{Ease::InOutBounce, 0.5f},
                      EaseCase{Ease::InOutElastic, 0.5f}));

TEST(Ease, BackSwingsPastItsEndsByTheOvershoot) {
    float lowest = 0.f;
    float highest = 1.f;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.f;
        lowest = std::min(lowest, EaseValue(Ease::InBack, t));
        highest = std::max(highest, EaseValue(Ease::OutBack, t));
    }
    // The classic constant swings about 10% past the end.
    EXPECT_NEAR(lowest, -0.1f, 0.005f);
    EXPECT_NEAR(highest, 1.1f, 0.005f);
    // Without overshoot Back is a plain cubic.
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.3f, 0.f), EaseValue(Ease::OutCubic, 0.3f), 1e-6f);
    // At t = 0.7 OutBack comes to 0.973 + 0.063 s: about 1.08 with the default overshoot and 1.16
    // with 3.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f, 3.f), EaseValue(Ease::OutBack, 0.7f));
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    // Relies on the enum counting up from 0 without gaps. Any curve placed after InOutBounce is
    // not reached unless this bound moves.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease) << EaseName(ease);
    }
    // Case matters in a name.
    EXPECT_FALSE(EaseFromName("outback").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

} // namespace
