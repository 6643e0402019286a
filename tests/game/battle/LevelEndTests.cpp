/*
 * What happens when a level ends is checked here from two sides: the live player data in memory
 * and the copy written to the save file. Most tests start a level, bring it to its end by
 * destroying targets or by calling EndLevel, and compare Data() with ReadSave(). The two differ on
 * purpose, as the file already holds the rewards while the live currencies don't. Ending, reviving
 * and refusing a level are all judged by IsLevel, the level counter and the file.
 */
#include "BattleFixture.h"

#include "Global/GlobalVariables.h"
#include "MyServices/Currency/CurrencyID.h"

namespace battle_test {
namespace {

using GameplayCore::LevelScenarioType;
using GameplayCore::TeamType;
using MyServices::CurrencyID;

// A currency with no entry counts as zero, so amounts can be compared even if the data doesn't
// list it.
float Amount(const Data::DataHolder& data, CurrencyID id) {
    for (const auto& entity : data.currencyData.currencyEntities)
        if (entity.currencyID == id)
            return entity.amount;
    return 0.f;
}

TEST_F(BattleTest, AWonLevelSavesACopyWithTheNextCounterAndTheRewardsWhileTheLiveDataKeepsItsCurrencies) {
    // Starting at 7 tells a counter that was raised by one, to 8, from one that was set to some
    // starting value.
    Data().currentLevelCounter = 7;
    const float cashBefore = Amount(Data(), CurrencyID::Cash);
    auto& manager = StartLevel(LevelScenarioType::DestroyAllEnemies, {{TeamType::Enemy, true, "Headquarters"},
                                                                      {TeamType::Enemy, false, "Soldier"}});
    // The optional soldier has to fall first: destroying the headquarters wins the level, and
    // rewards are settled at that moment.
    Targets()[1]->MakeDestroyed();
    Targets()[0]->MakeDestroyed();

    ASSERT_FALSE(manager.IsLevel());
    ASSERT_TRUE(manager.LevelRewards().has_value());
    const auto& rewards = *manager.LevelRewards();
    EXPECT_GT(rewards.enemiesCashAmount, 0);
    EXPECT_EQ(Data().currentLevelCounter, 8);
    EXPECT_EQ(Amount(Data(), CurrencyID::Cash), cashBefore) << "the win screen pays the live data";
    // Saving on pause is off at this point, while the live data still lacks the rewards that the
    // file contains.
    EXPECT_FALSE(Global::GlobalVariables::canSaveOnAppPause);

    const auto saved = ReadSave();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->currentLevelCounter, 8);
    // The file must equal the live amount plus the level's reward, for cash here and for gems
    // below.
    EXPECT_EQ(Amount(*saved, CurrencyID::Cash), cashBefore + static_cast<float>(rewards.enemiesCashAmount));
    EXPECT_EQ(Amount(*saved, CurrencyID::Gem),
              Amount(Data(), CurrencyID::Gem) + static_cast<float>(rewards.gemsAmount));
}

TEST_F(BattleTest, ALostLevelSavesTheRewardsWithTheCounterUnchangedAndEndsOnlyOnce) {
    Data().currentLevelCounter = 3;
    auto& manager = StartLevel(LevelScenarioType::DefendBase,
                               {{TeamType::Ally, true, "Bunker"}, {TeamType::Enemy, true, "Barracks"}});
    // Enemy fire razes the base: the level is lost, and the destroyed ally still pays.
    Targets()[0]->MakeDestroyed();
    // Losing the one mandatory ally ends a DefendBase level even though the enemy still stands.
    ASSERT_FALSE(manager.IsLevel());
    const auto first = ReadSave();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->currentLevelCounter, 3);
    EXPECT_EQ(Data().currentLevelCounter, 3);
    EXPECT_GT(Amount(*first, CurrencyID::Cash), Amount(Data(), CurrencyID::Cash));

    // The aircraft going down afterwards, or any later end, changes nothing.
    engine::LogCapture log;
    // The level is over, so neither a second loss nor a late win may count. If the win did, the
    // counter would go from 3 to 4 and the log captured since then would say so.
    manager.EndLevel(false);
    manager.EndLevel(true);
    EXPECT_EQ(Data().currentLevelCounter, 3);
    EXPECT_EQ(ReadSave()->currentLevelCounter, 3);
    EXPECT_FALSE(log.Contains("Level won"));
}

TEST_F(BattleTest, OnUpdateStopsWhenTheLevelEndsAndResumesAfterARevive) {
    auto& manager = StartLevel(LevelScenarioType::DestroyAllEnemies,
                               {{TeamType::Enemy, true}, {TeamType::Enemy, true}, {TeamType::Enemy, false}});
    // Expected counts for the standing target: 3 frames, then 2 more make 5, none while the level
    // is ended, and 2 after the revive make 7. The destroyed one stays at 3 throughout, because a
    // revive restarts the level and not its fallen objects.
    int liveUpdates = 0, destroyedUpdates = 0;
    Targets()[0]->OnUpdate.AddListener([&] { ++liveUpdates; });
    Targets()[2]->OnUpdate.AddListener([&] { ++destroyedUpdates; });
    StepFrames(3);
    EXPECT_EQ(liveUpdates, 3);
    Targets()[2]->MakeDestroyed();
    StepFrames(2);
    EXPECT_EQ(destroyedUpdates, 3) << "a destroyed object's modules stop";

    manager.EndLevel(false);
    StepFrames(3);
    EXPECT_EQ(liveUpdates, 5);
    manager.Revive();
    EXPECT_TRUE(manager.IsLevel());
    StepFrames(2);
    EXPECT_EQ(liveUpdates, 7);
    EXPECT_EQ(destroyedUpdates, 3);

    // After the revive the level can be won, and the win is saved again.
    Targets()[0]->MakeDestroyed();
    // Both mandatory enemies must fall for the win. A new game starts at counter 1, so the saved
    // value is 2.
    Targets()[1]->MakeDestroyed();
    EXPECT_FALSE(manager.IsLevel());
    EXPECT_EQ(ReadSave()->currentLevelCounter, 2);
}

TEST_F(BattleTest, TheWinScreensCleanUpRemovesTheTargetRootASecondLater) {
    auto& manager = StartLevel(LevelScenarioType::DestroyAllEnemies, {{TeamType::Enemy, true}});
    // A Ref reads as null once its object is gone, whereas the raw pointer in Targets() would
    // dangle and couldn't be tested.
    engine::Ref<GameplayCore::DestroyableObject> target(Targets()[0]);
    manager.DisableLevelObjects();
    // At 60 frames a second, 50 frames are about 0.83 s, so the target must still exist; 15 more
    // make 1.08 s, just past the one-second delay.
    StepFrames(50);
    EXPECT_TRUE(target);
    StepFrames(15);
    EXPECT_FALSE(target);
}

TEST_F(BattleTest, AVariantWithoutAConfigurationIsRefusedAndNothingCanEndOrReviveIt) {
    engine::LogCapture log;
    auto& manager = BuildLevel({{TeamType::Enemy, true}});
    // One more than the number of configurations is the first variant with no entry, as variants
    // count from one.
    Global::GlobalVariables::currentLevelVariant = static_cast<int>(Config().levelConfigs.size()) + 1;
    manager.PrepareLevel();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no level configuration"));
    EXPECT_FALSE(manager.IsLevel());
    manager.Revive();
    EXPECT_FALSE(manager.IsLevel());
    // A win on a level that never started must not raise the counter from 1 or write a save file.
    manager.EndLevel(true);
    EXPECT_EQ(Data().currentLevelCounter, 1);
    EXPECT_FALSE(ReadSave().has_value());
}

} // namespace
} // namespace battle_test
