/*
 * These tests pin down how destroyed targets are tallied and paid, and how damage and aim are
 * worked out. Each one edits the configuration first where it needs to, starts a level from a list
 * of specs, destroys targets by their index in that list and then reads the counter or the battle
 * manager of the level. The expected numbers depend on the order of the specs and of the
 * destructions. A mandatory enemy is left standing where the level has to go on.
 */
#include "BattleFixture.h"

#include "GameplayCore/Level/BattleManager.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"

namespace battle_test {
namespace {

using GameplayCore::LevelScenarioType;
using GameplayCore::TeamType;

// The targets at index 0 to 5 have Kind0 to Kind5, index 6 is a second Kind2 and index 7 a second
// Kind0. Destroying 3, 1, 0, 2 and 6 therefore gives the kind order 3, 1, 0, 2, with two objects
// under Kind2.
TEST_F(BattleTest, TheTallyKeepsKindsInFirstDestructionOrderAndPagesThroughThem) {
    // Six kinds of target, tallied under their own configuration assets.
    for (int i = 0; i < 6; ++i) {
        auto kind = std::make_unique<Configs::BuildingConfig>();
        kind->id = "Kind" + std::to_string(i);
        // The kinds must be in the configuration before StartLevel, which looks each one up by its
        // id while building the targets.
        Config().destroyableObjectConfigs.push_back(std::move(kind));
    }
    std::vector<TargetSpec> targets;
    for (int i = 0; i < 6; ++i)
        targets.push_back({TeamType::Enemy, false, "Kind" + std::to_string(i)});
    targets.push_back({TeamType::Enemy, false, "Kind2"});
    targets.push_back({TeamType::Enemy, true, "Kind0"}); // keeps the level running
    auto& manager = StartLevel(LevelScenarioType::DestroyAllEnemies, targets);
    auto* counter = manager.DestroyableObjectsCounter();

    // Kinds 0..3 first, then a second object of kind 2, then kinds 4 and 5.
    for (int i : {3, 1, 0, 2, 6})
        Targets()[static_cast<std::size_t>(i)]->MakeDestroyed();
    // Types counts distinct kinds and Count counts objects: five objects fell, but two of them
    // share Kind2.
    EXPECT_EQ(counter->DestroyedEnemiesTypes(), 4);
    EXPECT_EQ(counter->DestroyedEnemiesCount(), 5);
    EXPECT_TRUE(counter->GetDestroyedVehicles(4, 4).empty()) << "a start at the end is an empty page";
    // The arguments are the first kind to return and the largest number of kinds. Each entry pairs
    // a configuration with how many of its objects were destroyed.
    const auto firstPage = counter->GetDestroyedVehicles(0, 4);
    ASSERT_EQ(firstPage.size(), 4u);
    EXPECT_EQ(firstPage[0].first->id, "Kind3");
    EXPECT_EQ(firstPage[3].first->id, "Kind2");
    EXPECT_EQ(firstPage[3].second, 2);

    Targets()[4]->MakeDestroyed();
    Targets()[5]->MakeDestroyed();
    // Six kinds are known by now, so a page of up to four starting at 4 holds just the last two.
    const auto secondPage = counter->GetDestroyedVehicles(4, 4);
    ASSERT_EQ(secondPage.size(), 2u);
    EXPECT_EQ(secondPage[0].first->id, "Kind4");
    EXPECT_EQ(secondPage[1].first->id, "Kind5");
    // Index 7 is the one mandatory target and still stands, so destroying the seven others doesn't
    // end the level.
    EXPECT_TRUE(manager.IsLevel());
}

// The modifier of 3 applies to the rewards of a mandatory target, and the gem per target is added
// after multiplying. A mandatory Depot thus pays 10 * 3 = 30 cash and 2 * 3 + 1 = 7 gems; adding
// the gem first would give 9.
TEST_F(BattleTest, RewardsMultiplyForMandatoryTargetsAndAddGemsPerMandatoryTarget) {
    Config().mandatoryTargetRewardModifier = 3;
    Config().gemsTargetReward = 1;
    auto kind = std::make_unique<Configs::BuildingConfig>();
    kind->id = "Depot";
    kind->currencyRewards = {{MyServices::CurrencyID::Cash, 10}, {MyServices::CurrencyID::Gem, 2}};
    Config().destroyableObjectConfigs.push_back(std::move(kind));
    auto& manager = StartLevel(LevelScenarioType::DestroyAllEnemies, {{TeamType::Enemy, true, "Depot"},
                                                                      {TeamType::Enemy, false, "Depot"},
                                                                      {TeamType::Ally, true, "Depot"},
                                                                      {TeamType::Enemy, true, "Depot"}});
    auto* counter = manager.DestroyableObjectsCounter();
    Targets()[0]->MakeDestroyed();
    EXPECT_EQ(counter->GetRewardAmount(MyServices::CurrencyID::Cash), 30);
    EXPECT_EQ(counter->GetRewardAmount(MyServices::CurrencyID::Gem), 7);
    // A currency the kind has no reward for reads as zero.
    EXPECT_EQ(counter->GetRewardAmount(MyServices::CurrencyID::Xp), 0);
    // This target isn't mandatory, so it pays its plain rewards and no extra gem: cash goes from
    // 30 to 40 and gems from 7 to 9.
    Targets()[1]->MakeDestroyed();
    EXPECT_EQ(counter->GetRewardAmount(MyServices::CurrencyID::Cash), 40);
    EXPECT_EQ(counter->GetRewardAmount(MyServices::CurrencyID::Gem), 9);
    // An ally target pays like an enemy one.
    Targets()[2]->MakeDestroyed();
    EXPECT_EQ(counter->GetRewardAmount(MyServices::CurrencyID::Cash), 70);
    // Mandatory targets of both teams are counted here: of indexes 0, 2 and 3, the last is still
    // standing.
    EXPECT_EQ(counter->MandatoryVehiclesLeft(), 1);
}

// Two mandatory enemies stand at the start. The listener records how many are left each time it is
// called, so a single 1 shows both that it ran once and that the count had already dropped from 2.
TEST_F(BattleTest, ADestroyedObjectIsCountedOnceAndTheListenerSeesTheNewCounts) {
    auto& manager =
        StartLevel(LevelScenarioType::DestroyAllEnemies, {{TeamType::Enemy, true}, {TeamType::Enemy, true}});
    auto* counter = manager.DestroyableObjectsCounter();
    std::vector<int> leftSeen;
    counter->onVehicleDestroyed.AddListener(
        [&] { leftSeen.push_back(counter->MandatoryTargetsLeftForTeam(TeamType::Enemy)); });
    int destroyedEvents = 0;
    Targets()[0]->Destroyed.AddListener([&] { ++destroyedEvents; });
    Targets()[0]->MakeDestroyed();
    // The second call on the same object must raise no event and leave the tally alone.
    Targets()[0]->MakeDestroyed();
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_EQ(counter->DestroyedEnemiesCount(), 1);
    EXPECT_EQ(leftSeen, std::vector<int>{1});
}

TEST_F(BattleTest, ADestroyedTargetThatLeftTheSceneStillPaysAndStaysDestroyed) {
    auto& manager = StartLevel(LevelScenarioType::DestroyAllEnemies,
                               {{TeamType::Enemy, true, "Bunker"}, {TeamType::Enemy, true, "Bunker"}});
    auto* counter = manager.DestroyableObjectsCounter();
    Targets()[0]->MakeDestroyed();
    const int cash = counter->GetRewardAmount(MyServices::CurrencyID::Cash);
    // Without a reward above zero, the comparison after the removal would hold even if the payment
    // had been lost.
    ASSERT_GT(cash, 0);
    // A sunk wreck is removed from the scene before the level ends.
    Engine().Destroy(&Targets()[0]->gameObject());
    // A frame is run so that the removal has taken effect before the counter is read again.
    StepFrames(1);
    EXPECT_EQ(counter->GetRewardAmount(MyServices::CurrencyID::Cash), cash);
    EXPECT_EQ(counter->MandatoryTargetsLeftForTeam(TeamType::Enemy), 1);
    // The list keeps its entry for the removed object, so its size stays 2 and code that walks it
    // must check each handle for null.
    EXPECT_EQ(counter->MandatoryTargets().size(), 2u);
    EXPECT_FALSE(counter->MandatoryTargets()[0]) << "the handle reads as null once the object has gone";
}

// A team's damage is divided by the number of objects it started with: 100 / 4 = 25 for an ally
// and 45 / 3 = 15 for an enemy. Leaving out the destroyed ally or the optional one would give
// 33.3.
TEST_F(BattleTest, ATeamsDamageIsSharedByAllItsObjects) {
    Config().battleConfig.teamsDamage = {{TeamType::Ally, 100.f}, {TeamType::Enemy, 45.f}};
    // Four allies, one of them destroyed and one not mandatory: all four share the damage.
    auto& manager = StartLevel(LevelScenarioType::DestroyAllEnemies, {{TeamType::Ally, true},
                                                                      {TeamType::Ally, false},
                                                                      {TeamType::Ally, true},
                                                                      {TeamType::Ally, true},
                                                                      {TeamType::Enemy, true},
                                                                      {TeamType::Enemy, true},
                                                                      {TeamType::Enemy, true}});
    Targets()[2]->MakeDestroyed();
    auto* battle = manager.BattleManager();
    EXPECT_FLOAT_EQ(battle->CalculateDamage(*Targets()[0]), 25.f);
    EXPECT_FLOAT_EQ(battle->CalculateDamage(*Targets()[4]), 15.f);
}

// The ally at index 0 shoots. The mandatory enemies are moved to x = 100 and x = -100, while the
// optional enemy is left where it was created, so a shot at it would show up as another x.
TEST_F(BattleTest, ShipsAimAtLivingMandatoryTargetsOfTheOtherTeamOnly) {
    auto& manager = StartLevel(
        LevelScenarioType::DefendBase,
        {{TeamType::Ally, true}, {TeamType::Enemy, true}, {TeamType::Enemy, false}, {TeamType::Enemy, true}});
    Targets()[1]->gameObject().transform().localPosition = engine::Vec3(100.f, 0.f, 0.f);
    Targets()[3]->gameObject().transform().localPosition = engine::Vec3(-100.f, 0.f, 0.f);
    auto* battle = manager.BattleManager();
    engine::Vec3 aim;
    // The choice between the two enemies may vary, so the rule is checked over twenty shots and
    // either position is accepted.
    for (int shot = 0; shot < 20; ++shot) {
        ASSERT_TRUE(battle->ChooseTarget(*Targets()[0], aim));
        EXPECT_TRUE(aim.x == 100.f || aim.x == -100.f) << "aimed at x = " << aim.x;
    }
    Targets()[1]->MakeDestroyed();
    ASSERT_TRUE(battle->ChooseTarget(*Targets()[0], aim));
    EXPECT_EQ(aim.x, -100.f);
    Targets()[3]->MakeDestroyed();
    // The vector starts with a value that isn't zero, which proves that a failed choice clears it
    // and doesn't just leave it untouched.
    aim = engine::Vec3(5.f);
    EXPECT_FALSE(battle->ChooseTarget(*Targets()[0], aim));
    EXPECT_EQ(aim, engine::Vec3(0.f));
}

} // namespace
} // namespace battle_test
