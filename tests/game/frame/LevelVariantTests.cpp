/*
 * Checks the arithmetic that turns an ever-growing level counter into one of the existing levels,
 * first by a table and then over a long range.
 */
#include "Infrastructure/LevelVariant.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int counter, levels, cycleStart, variant;
};

TEST(LevelVariant, CyclesThroughTheTailAfterTheLastLevel) {
    // With 20 levels, counter 29 gives 18 and 30 starts again at 10, so the first pass ends before
    // 19. The next pass, 30 to 39, does reach it.
    const Case cases[] = {
        {1, 20, 10, 1},
        {20, 20, 10, 20},
        {21, 20, 10, 10},
        {29, 20, 10, 18},
        {30, 20, 10, 10},
        {31, 20, 10, 11},
        {39, 20, 10, 19},
        {40, 20, 10, 10},
        {49, 20, 10, 19},
        {50, 20, 10, 10},
        // The shortest legal cycle: the tail is one level long.
        {4, 3, 2, 2},
        {5, 3, 2, 2},
        {6, 3, 2, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Infrastructure::LevelVariantForCounter(c.counter, c.levels, c.cycleStart), c.variant)
            << "counter " << c.counter << " of " << c.levels << " levels, cycle from " << c.cycleStart;
}

TEST(LevelVariant, NeverReplaysTheLastLevelInTheCycle) {
    // Starts at the first counter past the last level; level 20 itself must not come back.
    for (int counter = 21; counter < 500; ++counter) {
        const int v = Infrastructure::LevelVariantForCounter(counter, 20, 10);
        EXPECT_GE(v, 10);
        EXPECT_LE(v, 19);
    }
}

} // namespace
