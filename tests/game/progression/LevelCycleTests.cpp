/*
 * Checks the game's shared arithmetic helpers for level rewards, level cycling, numeric
 * conversion, ballistics and averaging. The plain tests pass in what the helper needs and create a
 * local engine where transforms or world gravity are involved. The cycle tests go through the
 * fixture instead, because the helper takes level counts from the loaded configuration, and they
 * overwrite those fields before calling it. The shipped numbers therefore have no say in the
 * expected results.
 */
#include "Helpers/CalculationHelper.h"
#include "ProgressionFixture.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <vector>

using Helpers::CalculationHelper;
using MyServices::CurrencyID;

namespace progression_test {
namespace {

// The level's targets counter as the level end sees it: an amount per currency.
struct FixedCounter {
    int xp = 0, cash = 0, gems = 0;
    mutable std::vector<CurrencyID> asked;
    int GetRewardAmount(CurrencyID id) const {
        asked.push_back(id);
        // A currency other than these three yields -1, so an unexpected query would spoil an
        // amount instead of passing as zero.
        return id == CurrencyID::Xp ? xp : id == CurrencyID::Cash ? cash : id == CurrencyID::Gem ? gems : -1;
    }
};

TEST(LevelRewards, AreTakenFromTheTargetsCounterExperienceCashGemsWithNoBaseExperience) {
    FixedCounter counter;
    counter.xp = 120;
    counter.cash = 65;
    counter.gems = 4;
    const MyServices::LevelRewards rewards = CalculationHelper::CalculateLevelRewards(counter);
    EXPECT_EQ(rewards.enemiesXpAmount, 120);
    EXPECT_EQ(rewards.enemiesCashAmount, 65);
    EXPECT_EQ(rewards.gemsAmount, 4);
    EXPECT_EQ(rewards.baseXpAmount, 0);
    EXPECT_EQ(rewards.TotalXpAmount(), 120);
    // The recorded queries pin both the order and the fact that no currency is asked for twice.
    EXPECT_EQ(counter.asked, (std::vector<CurrencyID>{CurrencyID::Xp, CurrencyID::Cash, CurrencyID::Gem}));
}

class LevelCycleTest : public ProgressionTest {};

TEST_F(LevelCycleTest, CycleNumberCountsPassesThroughTheRepeatingLevels) {
    Config().levelConfigs.resize(20);
    Config().levelCyclingStartLevelNumber = 10;
    // Past level 20 the values follow (level - 10) / (20 - 10) in whole numbers: 29 gives 1, 30
    // gives 2, 40 gives 3. Level 20 itself must give 0, although the same division would yield 1.
    const std::pair<int, int> cases[] = {{1, 0}, {20, 0}, {21, 1}, {29, 1}, {30, 2}, {39, 2}, {40, 3}};
    for (auto [level, cycle] : cases)
        EXPECT_EQ(CalculationHelper::ToCycleLevel(level), cycle) << "level " << level;
}

TEST_F(LevelCycleTest, ACycleStartAtOrPastTheLastLevelIsReportedNotDividedBy) {
    Config().levelConfigs.resize(10);
    // Ten levels with a start of 10 leave a cycle length of zero, which cannot serve as a divisor.
    Config().levelCyclingStartLevelNumber = 10;
    engine::LogCapture log;
    EXPECT_EQ(CalculationHelper::ToCycleLevel(15), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levelCyclingStartLevelNumber"));
}

TEST_F(LevelCycleTest, RewardProgressRunsFromOneToTheCycleLength) {
    Config().levelRewardCycle = 5;
    // Progress counts from one, so multiples of the length give 5 rather than 0, and 6 wraps to 1.
    // Zero also maps to 5.
    const std::pair<int, int> cases[] = {{0, 5}, {1, 1}, {4, 4}, {5, 5}, {6, 1}, {10, 5}};
    for (auto [value, progress] : cases)
        EXPECT_EQ(CalculationHelper::ToLevelCycledRewardProgress(value), progress) << "value " << value;
}

TEST(CalculationHelpers, SmallNumericHelpers) {
    // The fraction is cut, not rounded: 1234.5 becomes 1234 and 0.9 becomes 0.
    EXPECT_EQ(CalculationHelper::ToMilliseconds(1.2345f), 1234);
    EXPECT_EQ(CalculationHelper::ToMilliseconds(0.0009f), 0);
    // From rest, 100 units in 10 s needs 2 units/s²; at 20 units/s it must brake.
    EXPECT_FLOAT_EQ(CalculationHelper::CalculateAcceleration(0.f, 10.f, 100.f), 2.f);
    // 2 * (100 - 20 * 10) / (10 * 10) = -2.
    EXPECT_FLOAT_EQ(CalculationHelper::CalculateAcceleration(20.f, 10.f, 100.f), -2.f);
    for (int i = 0; i < 50; ++i) {
        const float v = CalculationHelper::RandomInRange({3.f, 4.f});
        EXPECT_GE(v, 3.f);
        EXPECT_LE(v, 4.f);
    }
    const std::vector<int> list{7, 8, 9};
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(std::find(list.begin(), list.end(), CalculationHelper::RandomInList(list)), list.end());
}

TEST(CalculationHelpers, BallisticLaunchLandsOnTheTarget) {
    // Fly the returned velocity under gravity and check it crosses the target's height at the target.
    const float g = 9.81f;
    // The horizontal offset (30, 40) has length 50, the distance used for the flight time below,
    // and the target lies 10 lower.
    const engine::Vec3 muzzle(0.f, 10.f, 0.f), target(30.f, 0.f, 40.f);
    const engine::Vec3 v = CalculationHelper::CalculateBulletForce(muzzle, target, 30.f, g);
    const float horizontalSpeed = std::sqrt(v.x * v.x + v.z * v.z);
    const float t = 50.f / horizontalSpeed;
    const float y = muzzle.y + v.y * t - 0.5f * g * t * t;
    EXPECT_NEAR(y, target.y, 0.01f);
    EXPECT_NEAR(muzzle.x + v.x * t, target.x, 0.01f);
    // With no distance to cover there is no direction to aim in, so the result is a zero vector.
    EXPECT_EQ(CalculationHelper::CalculateBulletForce(muzzle, muzzle, 30.f, g), engine::Vec3(0.f));

    engine::Engine engine;
    // Gravity points down as a negative y, while the explicit argument is the positive magnitude
    // 20.
    engine::Physics::SetGravity({0.f, -20.f, 0.f});
    EXPECT_EQ(CalculationHelper::CalculateBulletForce(muzzle, target, 30.f),
              CalculationHelper::CalculateBulletForce(muzzle, target, 30.f, 20.f))
        << "the world's own gravity by default";
}

TEST(CalculationHelpers, CenterIsTheMeanOfWorldPositions) {
    engine::Engine engine;
    auto* a = engine.CreateGameObject("a");
    auto* b = engine.CreateGameObject("b");
    a->transform().SetPosition({0.f, 2.f, 4.f});
    b->transform().SetPosition({2.f, 0.f, 0.f});
    EXPECT_EQ(CalculationHelper::CalculateCenterPosition({&a->transform(), &b->transform()}),
              engine::Vec3(1.f, 1.f, 2.f));
}

} // namespace
} // namespace progression_test
