/*
 * Holds the random generator to repeatable sequences, to the ends of its ranges and to the lengths
 * of its geometric samples. Apart from the check of the shared instance, the tests seed their own
 * Random with a fixed number, so the loops see the same draws on each run and a failure can be
 * repeated.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

std::vector<uint64_t> Draw(Random& random, int count) {
    std::vector<uint64_t> out;
    for (int i = 0; i < count; ++i)
        out.push_back(random.NextU64());
    return out;
}

TEST(Random, SameSeedSameSequenceAndReseedRestarts) {
    Random a(42), b(42), c(43);
    const auto first = Draw(a, 16);
    EXPECT_EQ(first, Draw(b, 16));
    EXPECT_NE(first, Draw(c, 16));
    // By now a is 16 draws along, so seeding has to reset its whole state to match the first run.
    a.Seed(42);
    EXPECT_EQ(first, Draw(a, 16));
}

TEST(Random, KnownSequenceForSeedIsStable) {
    // Saved replays and seeded bot runs depend on these exact numbers never changing.
    Random random(0);
    EXPECT_EQ(random.NextU64(), 0x99EC5F36CB75F2B4ull);
    EXPECT_EQ(random.NextU64(), 0xBF6E1F784956452Aull);
}

TEST(Random, IntRangeExcludesMaxAndCoversEveryValue) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // From -3 up to but not including 4 there are seven integers.
    EXPECT_EQ(seen.size(), 7u);
}

TEST(Random, IntRangeEdgeCases) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(9, 10), 9);
    // The full int range must not overflow the span computation.
    for (int i = 0; i < 100; ++i)
        EXPECT_LT(random.Range(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(Random, FloatRangeStaysInsideEitherOrder) {
    Random random(3);
    for (int i = 0; i < 1000; ++i) {
        // Floats may come larger end first and may land on either end, whereas integers leave out
        // the maximum.
        const float v = random.Range(2.f, -1.f);
        ASSERT_GE(v, -1.f);
        ASSERT_LE(v, 2.f);
        const float u = random.Value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
    }
    EXPECT_EQ(random.Range(4.f, 4.f), 4.f);
}

TEST(Random, ChanceExtremesAreCertain) {
    Random random(5);
    for (int i = 0; i < 200; ++i) {
        // The bounds above let Value return 0 or 1 itself, so neither a bare < nor a bare <=
        // against it would make both of these certain.
        ASSERT_FALSE(random.Chance(0.f));
        ASSERT_TRUE(random.Chance(1.f));
    }
}

TEST(Random, GeometricSamplesHaveTheRightLength) {
    Random random(11);
    for (int i = 0; i < 500; ++i) {
        ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.f + 1e-6f);
        ASSERT_LE(glm::length(random.InsideUnitSphere()), 1.f + 1e-6f);
        ASSERT_NEAR(glm::length(random.OnUnitSphere()), 1.f, 1e-5f);
        ASSERT_NEAR(glm::length(random.Rotation()), 1.f, 1e-5f);
    }
}

TEST(Random, SharedIsOneInstance) {
    EXPECT_EQ(&Random::Shared(), &Random::Shared());
}

} // namespace
} // namespace engine
