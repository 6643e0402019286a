/*
 * Checks when each level scenario ends and whether it ends as a win or a loss. A table lists the
 * targets, the order in which they are destroyed and the expected outcome, and one parameterised
 * test plays every row against a freshly started level. The outcome is read from the manager's
 * running state and from the live level counter, which moves on only with a win. Two single tests
 * then cover what is logged when a scenario is chosen, including the fallback for an unknown one.
 */
#include "BattleFixture.h"

#include "GameplayCore/Level/DestroyableObjectsCounter.h"

namespace battle_test {
namespace {

using GameplayCore::LevelScenarioType;
using GameplayCore::TeamType;

constexpr TeamType A = TeamType::Ally;
constexpr TeamType E = TeamType::Enemy;

// One row of the table. The order of the targets matters, because the destruction list refers to
// them by index from 0. The result flag is read only if the row ends the level.
struct ScenarioCase {
    const char* name;
    LevelScenarioType scenario;
    std::vector<TargetSpec> targets;
    // Indices of Targets() destroyed in this order.
    std::vector<int> destroyed;
    // How many of those destructions leave the level running (the next one ends it, or none does).
    int runningAfter;
    // When the level ends: won or lost.
    bool won;
};

class ScenarioTable : public BattleTest, public ::testing::WithParamInterface<ScenarioCase> {};

// Asserts the running state after every single destruction, so an end that comes too early is
// caught as well as one that comes too late.
TEST_P(ScenarioTable, EndsTheLevelAtTheRightDestructionWithTheRightResult) {
    const ScenarioCase& c = GetParam();
    auto& manager = StartLevel(c.scenario, c.targets);
    ASSERT_TRUE(manager.IsLevel());
    // Read after the start and before the first destruction, so the comparison at the end measures
    // this level alone.
    const int counterBefore = Data().currentLevelCounter;
    for (std::size_t i = 0; i < c.destroyed.size(); ++i) {
        Targets()[static_cast<std::size_t>(c.destroyed[i])]->MakeDestroyed();
        // The count of destructions so far is i + 1. With runningAfter at 3 the level must run
        // after the first, second and third, and the fourth must end it, as 4 is more than 3.
        const bool shouldRun = static_cast<int>(i) + 1 <= c.runningAfter;
        ASSERT_EQ(manager.IsLevel(), shouldRun) << c.name << ": after destruction " << i + 1;
    }
    // No destruction in this row ends the level, so there is no result to compare. The row where
    // only an ally falls under the destroy-all rule leaves here, with 1 of 1 leaving it running.
    if (c.runningAfter >= static_cast<int>(c.destroyed.size()))
        return;
    // A win moves the live level counter on; a loss leaves it.
    EXPECT_EQ(Data().currentLevelCounter, counterBefore + (c.won ? 1 : 0)) << c.name;
    // Rewards are set at the end of a lost level too, not just a won one.
    ASSERT_TRUE(manager.LevelRewards().has_value());
}

// The rows without allies pin down the order of the rules. Missing allies do not end a level at
// its start; the counts are judged at the next destruction, even that of a target that is not
// mandatory. When neither side has mandatory targets left, DefendBase is lost but DestroyBase is
// won, so the first puts the ally count ahead and the second the enemy count. Row names become
// test names, so each must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Battle, ScenarioTable,
    ::testing::Values(ScenarioCase{"DestroyAllWinsOnTheLastEnemyMandatory",
                                   LevelScenarioType::DestroyAllEnemies,
                                   {{E, true}, {E, true}, {E, false}, {A, true}},
                                   {0, 2, 3, 1},
                                   3,
                                   true},
                      ScenarioCase{"DestroyAllIsNotLostByAllies",
                                   LevelScenarioType::DestroyAllEnemies,
                                   {{E, true}, {A, true}},
                                   {1},
                                   1,
                                   false},
                      ScenarioCase{"DefendBaseWinsWhenTheEnemiesFallFirst",
                                   LevelScenarioType::DefendBase,
                                   {{A, true}, {E, true}, {E, true}},
                                   {1, 2},
                                   1,
                                   true},
                      ScenarioCase{"DefendBaseLosesWithTheLastAlly",
                                   LevelScenarioType::DefendBase,
                                   {{A, true}, {A, true}, {E, true}},
                                   {0, 1},
                                   1,
                                   false},
                      ScenarioCase{"DefendBaseWithoutAlliesIsLostAtTheFirstDestruction",
                                   LevelScenarioType::DefendBase,
                                   {{E, true}, {E, true}, {E, false}},
                                   {2},
                                   0,
                                   false},
                      ScenarioCase{"DestroyBaseWinsWithTheLastEnemy",
                                   LevelScenarioType::DestroyBase,
                                   {{A, true}, {E, true}, {E, true}},
                                   {1, 2},
                                   1,
                                   true},
                      ScenarioCase{"DestroyBaseLosesWithTheLastAlly",
                                   LevelScenarioType::DestroyBase,
                                   {{A, true}, {E, true}},
                                   {0},
                                   0,
                                   false},
                      ScenarioCase{"DestroyBaseWithoutAlliesEndsAtTheFirstDestructionAsALoss",
                                   LevelScenarioType::DestroyBase,
                                   {{E, true}, {E, true}},
                                   {0},
                                   0,
                                   false},
                      ScenarioCase{"DestroyBaseWithoutAlliesWinsWhenNoEnemyIsLeft",
                                   LevelScenarioType::DestroyBase,
                                   {{E, true}, {E, false}},
                                   {0},
                                   0,
                                   true},
                      ScenarioCase{"ANonMandatoryDestructionEndsALevelWhoseCountsAreAlreadyZero",
                                   LevelScenarioType::DefendBase,
                                   {{E, false}, {E, false}},
                                   {1},
                                   0,
                                   false}),
    [](const ::testing::TestParamInfo<ScenarioCase>& info) { return std::string(info.param.name); });

TEST_F(BattleTest, AnUnknownScenarioPlaysAsDestroyAllAndSaysSo) {
    // The scenario is chosen and logged during the start, so the capture has to be in place before
    // it.
    engine::LogCapture log;
    auto& manager = StartLevel(LevelScenarioType::Unknown, {{TeamType::Enemy, true}, {TeamType::Ally, true}});
    std::vector<std::string> scenarioLines;
    for (const auto& entry : log.Entries())
        if (entry.message.find("scenario") != std::string::npos)
            scenarioLines.push_back(entry.message);
    // Exactly two lines, in this order: first the complaint about the unknown value, then the rule
    // that is played in its place.
    ASSERT_EQ(scenarioLines.size(), 2u);
    EXPECT_EQ(scenarioLines[0], "There is no such level scenario: Unknown");
    EXPECT_EQ(scenarioLines[1], "Active scenario is DestroyAllEnemies");
    // The destroy-all rule: the ally's loss changes nothing, the enemy's wins.
    Targets()[1]->MakeDestroyed();
    EXPECT_TRUE(manager.IsLevel());
    Targets()[0]->MakeDestroyed();
    EXPECT_FALSE(manager.IsLevel());
    // The counter stands at 1 when the level starts, and the single win takes it to 2.
    EXPECT_EQ(Data().currentLevelCounter, 2);
}

TEST_F(BattleTest, TheBaseDefenceRuleAnnouncesItselfByItsTypeName) {
    engine::LogCapture log;
    StartLevel(LevelScenarioType::DefendBase, {{TeamType::Enemy, true}, {TeamType::Ally, true}});
    EXPECT_TRUE(log.Contains("Active scenario is DefendBase"));
    // A known scenario must be announced without the fallback's complaint, which would mean that
    // another rule had been put in its place.
    EXPECT_FALSE(log.Contains("There is no such level scenario"));
}

} // namespace
} // namespace battle_test
