/*
 * Checks how the player's data tree becomes JSON text and comes back, how it is cloned in memory,
 * and how a new tree is built from a configuration. The encoding tests work on a small hand-made
 * tree and need no services. The fresh-tree tests first register a static data service holding a
 * configuration, because the creation functions take no arguments and rely on what is registered.
 * An absent store runs through all of them: cloning keeps it absent, while encoding writes it as
 * an empty record, so round-trip tests reset it before comparing.
 */
#include "DataTestSupport.h"

#include "Configs/ApacheConfig.h"
#include "Configs/AtomicBombConfig.h"
#include "Configs/BayraktarConfig.h"
#include "Configs/DropDroneConfig.h"
#include "Configs/RocketLaunchConfig.h"
#include "Configs/ShieldConfig.h"
#include "Data/DataHolder.h"
#include "Helpers/DataHelper.h"
#include "Helpers/ObjectCopier.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/SaveReadData/PersistentLocalDataService.h"
#include "MyServices/StaticData/ResourceStaticDataService.h"
#include "engine/json/Archive.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace Data;
using GameplayCore::AircraftType;
using MyServices::BoosterType;
using MyServices::PersistentLocalDataService;
using MyServices::UpgradeType;

// Stands for the amount of a built base unit. It compares equal to itself, unlike NaN, so the
// round-trip test can check it with a plain equality.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Puts at least one entry into each list except the store, which stays absent, and mostly picks
// values that differ from the defaults, so a field that is dropped or swapped shows up. The
// expected text and the clone test repeat these numbers and must change with them.
DataHolder SmallTree() {
    DataHolder d;
    d.currencyData.currencyEntities = {{MyServices::CurrencyID::Cash, 12.5f},
                                       {MyServices::CurrencyID::Xp, 0.1f}};
    d.dailyRewardData = {3, true, "01/02/2025 00:00:00"};
    d.tutorialsData.completedTutorials = {MyServices::TutorialType::StartGame,
                                          MyServices::TutorialType::KillEnemy};
    d.aircraftsData.aircrafts = {{AircraftType::Apache, {{{UpgradeType::Armor, 2}}}, true, true}};
    d.boostersData.boosterEntities = {{BoosterType::Shield, {{{UpgradeType::Shield, 4}}}, 1}};
    d.baseUnitsPackData.baseUnitDatas = {{GameplayCore::BaseUnitType::Airport, true, 7.25f, kInfinity}};
    // The default audio data already holds one entry for each of two sound types; this changes the
    // Music entry and leaves the other unmuted, so two entries are encoded.
    d.audioPackData.SetMute(MyServices::SoundType::Music, true);
    d.currentLevelCounter = 12;
    d.currentRankIndex = 4;
    return d;
}

// Pins the exact text, since existing save files depend on it. Renaming a key, reordering fields
// or renumbering an enum breaks this test. Enum numbers are part of the format: Cash is stored as
// 0 and Xp as 3, so inserting a value before Xp would give old saves another meaning.
TEST(SaveFile, IsCompactJsonInFieldOrderWithEnumsAsIntegers) {
    // Three details are easy to miss here. The absent store is written as a record with two empty
    // lists, 0.1f appears as 0.1 and not with the extra digits of its float value, and the
    // infinite amount is written as the bare word Infinity, which standard JSON does not allow, so
    // the matching reader has to accept it.
    EXPECT_EQ(
        PersistentLocalDataService::Encode(SmallTree()),
        R"({"hasBanner":true,"currencyData":{"currencyEntities":[{"currencyID":0,"amount":12.5},)"
        R"({"currencyID":3,"amount":0.1}]},"dailyRewardData":{"dayCounter":3,"claimedToday":true,)"
        R"("todayDate":"01/02/2025 00:00:00"},"storeData":{"storeCategoriesData":[],"storeItemsData":[]},)"
        R"("tutorialsData":{"completedTutorials":[0,1]},"aircraftsData":{"aircrafts":[{"aircraftType":2,)"
        R"("upgradesData":{"upgradeEntities":[{"upgradeType":0,"upgradeLevel":2}]},"wasFirstlySelected":true,)"
        R"("isActive":true}]},"boostersData":{"boosterEntities":[{"boosterType":2,"upgradeData":{"upgradeEntities":)"
        R"([{"upgradeType":6,"upgradeLevel":4}]},"activeSlot":1}]},"baseUnitsPackData":{"baseUnitDatas":[{)"
        R"("unitType":3,"unlocked":true,"currentXp":7.25,"currencyAmount":Infinity}]},"audioPackData":{)"
        R"("soundTypeDatas":[{"soundType":0,"isMuted":false},{"soundType":1,"isMuted":true}]},)"
        R"("currentLevelCounter":12,"currentRankIndex":4})");
}

// Encodes and decodes the small tree and compares the two field by field. The store is the one
// accepted difference and is taken out before the comparison.
TEST(SaveFile, ReadsBackEveryValueIncludingABuiltUnitsInfinity) {
    const DataHolder original = SmallTree();
    DataHolder read;
    const auto result =
        PersistentLocalDataService::Decode(PersistentLocalDataService::Encode(original), read);
    ASSERT_TRUE(result.Ok()) << result.Describe();
    // The absent store comes back as a present, empty record.
    ASSERT_TRUE(read.storeData.has_value());
    EXPECT_TRUE(read.storeData->storeCategoriesData.empty() && read.storeData->storeItemsData.empty());
    // The original has no store, so leaving the empty record in place would be reported as a
    // difference.
    read.storeData.reset();
    EXPECT_EQ(engine::json::FirstDifference(original, read), std::nullopt);
    EXPECT_EQ(read.baseUnitsPackData.baseUnitDatas[0].currencyAmount, kInfinity);
}

// This is what lets saves from other builds load. Unknown keys are tried at the top level and
// inside a list element, and missing keys in both places too.
TEST(SaveFile, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    DataHolder read;
    const auto result = PersistentLocalDataService::Decode(
        R"({"currentLevelCounter":7,"newFeature":{"x":[1,2,3]},"currencyData":{"currencyEntities":[{"amount":5,"bonus":1}]}})",
        read);
    ASSERT_TRUE(result.Ok()) << result.Describe();
    EXPECT_EQ(read.currentLevelCounter, 7);
    EXPECT_EQ(read.currentRankIndex, 0);
    EXPECT_TRUE(read.hasBanner);
    EXPECT_EQ(read.dailyRewardData.dayCounter, 1);
    // The text has no audio data, so the two default entries must survive; a decoder that cleared
    // lists up front would leave none.
    EXPECT_EQ(read.audioPackData.soundTypeDatas.size(), 2u);
    ASSERT_EQ(read.currencyData.currencyEntities.size(), 1u);
    // An entry without an id becomes Unknown and not Cash, although Cash is the enum value 0. The
    // amount 5 is therefore not credited to a real currency by accident.
    EXPECT_EQ(read.currencyData.currencyEntities[0].currencyID, MyServices::CurrencyID::Unknown);
    EXPECT_EQ(read.currencyData.currencyEntities[0].amount, 5.f);
}

// A wrong value gives an error carrying the full path to the field, which makes a damaged save
// traceable.
TEST(SaveFile, AValueOfTheWrongKindIsReportedWithItsPath) {
    DataHolder read;
    const auto result = PersistentLocalDataService::Decode(
        R"({"aircraftsData":{"aircrafts":[{},{"isActive":"yes"}]}})", read);
    // The empty first element is valid and takes defaults, so just one error is expected. List
    // positions in paths count from zero, hence [1] for the second aircraft.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].path, "aircraftsData.aircrafts[1].isActive");
    // For an enum, being an integer is not enough: 1 is refused as a currencyID, while 0 and 3
    // load in the round-trip test.
    EXPECT_FALSE(PersistentLocalDataService::Decode(
                     R"({"currencyData":{"currencyEntities":[{"currencyID":1}]}})", read)
                     .Ok());
}

// Compares the clone first, then changes the clone and checks that the original stays as it was.
// Unlike an encode and decode round trip, cloning must not turn an absent store into an empty one.
TEST(DeepClone, SharesNothingAndKeepsAnAbsentStoreAbsent) {
    DataHolder original = SmallTree();
    DataHolder copy = Helpers::ObjectCopier::DeepClone(original);
    EXPECT_TRUE(engine::json::Equal(original, copy));
    EXPECT_FALSE(copy.storeData.has_value());

    // The four edits reach different depths: an element of a list, a list nested in another
    // element, a whole list and a plain counter. A clone that shared storage at one of these
    // levels would change the original.
    copy.currencyData.currencyEntities[0].amount += 100.f;
    copy.aircraftsData.aircrafts[0].upgradesData.upgradeEntities[0].upgradeLevel = 9;
    copy.boostersData.boosterEntities.clear();
    copy.currentLevelCounter++;
    EXPECT_EQ(original.currencyData.currencyEntities[0].amount, 12.5f);
    EXPECT_EQ(original.aircraftsData.aircrafts[0].upgradesData.upgradeEntities[0].upgradeLevel, 2);
    EXPECT_EQ(original.boostersData.boosterEntities.size(), 1u);
    EXPECT_EQ(original.currentLevelCounter, 12);

    // Repeats the check with a store present, because the optional part is copied on a path that
    // the first half did not reach.
    original.storeData = StoreData{{{MyServices::StoreCategoryType::Hat, "hat"}}, {{"hat", 2, true}}};
    auto present = Helpers::ObjectCopier::DeepClone(original);
    ASSERT_TRUE(present.storeData.has_value());
    present.storeData->storeItemsData[0].adsWatched = 0;
    EXPECT_EQ(original.storeData->storeItemsData[0].adsWatched, 2);

    // The pointer form passes null through, so a caller with no tree gets no tree back.
    EXPECT_EQ(Helpers::ObjectCopier::DeepClone(static_cast<const DataHolder*>(nullptr)), nullptr);
}

// Three flyable aircraft, the three boosters, two base units.
std::unique_ptr<Configs::MainGameConfig> SmallConfig(AircraftType first, BoosterType firstBooster) {
    auto config = std::make_unique<Configs::MainGameConfig>();
    // Appends in call order, and the fresh tree lists its aircraft and their upgrades in that same
    // order, so the expectations below depend on the sequence of these calls.
    auto add = [&](std::unique_ptr<Configs::AircraftConfig> aircraft, AircraftType type,
                   std::vector<UpgradeType> upgrades) {
        aircraft->aircraftType = type;
        for (auto upgrade : upgrades)
            aircraft->upgradesPackConfig.upgradeConfigs.push_back({upgrade, 5, {}});
        config->aircraftsPackConfig.aircraftsConfigs.push_back(std::move(aircraft));
    };
    add(std::make_unique<Configs::DropDroneConfig>(), AircraftType::DropDrone,
        {UpgradeType::Armor, UpgradeType::Power});
    add(std::make_unique<Configs::BayraktarConfig>(), AircraftType::Bayraktar, {UpgradeType::Reload});
    add(std::make_unique<Configs::ApacheConfig>(), AircraftType::Apache,
        {UpgradeType::Velocity, UpgradeType::Armor});
    auto& pack = config->aircraftsPackConfig;
    // The first aircraft is referred to by name and also bound to its object. Binding looks the
    // aircraft up in the pack, so it has to follow the add calls. The pack holds its aircraft
    // through unique_ptr, so handing the configuration on does not move them.
    pack.firstAircraft.SetId(engine::json::EnumName(first));
    pack.firstAircraft.Bind(pack.GetAircraftConfig(first));

    // Each booster gets a single upgrade of its own kind, so the fresh tree can be checked for
    // pairing the right upgrade with the right booster.
    auto booster = [&](std::unique_ptr<Configs::BoosterConfig> config_, BoosterType type,
                       UpgradeType upgrade) {
        config_->boosterType = type;
        config_->upgradesPackConfig.upgradeConfigs.push_back({upgrade, 8, {}});
        config->boostersPackConfig.boosterConfigs.push_back(std::move(config_));
    };
    booster(std::make_unique<Configs::RocketLaunchConfig>(), BoosterType::RocketLaunch,
            UpgradeType::RocketLaunch);
    booster(std::make_unique<Configs::AtomicBombConfig>(), BoosterType::AtomicBomb, UpgradeType::AtomicBomb);
    booster(std::make_unique<Configs::ShieldConfig>(), BoosterType::Shield, UpgradeType::Shield);
    config->boostersPackConfig.firstActiveBooster = firstBooster;

    config->baseUnitsPackConfig.unitConfigs = {
        {GameplayCore::BaseUnitType::Fuel, "Fuel", 2, 10.f, 1.f, 5.f},
        {GameplayCore::BaseUnitType::Radar, "Radar", 1, 10.f, 1.f, 5.f}};
    return config;
}

// Supplies a clean service container for each test. The folder member empties the container when
// it is destroyed, so a configuration registered by one test does not reach the next.
class FreshTree : public ::testing::Test {
protected:
    // Must run before a fresh tree or store is created. The container takes ownership of the
    // service, and the returned pointer is used only to hand over the configuration.
    void Use(std::unique_ptr<Configs::MainGameConfig> config) {
        auto* service =
            Infrastructure::AllServices::Container().RegisterSingle<MyServices::StaticDataService>(
                std::make_unique<MyServices::ResourceStaticDataService>());
        service->SetMainGameConfig(std::move(config));
    }
    data_test::DataFolderScope folder;
};

// The chosen aircraft and booster are both second in their lists, so code that simply took the
// first or the last entry would fail. Entries that are not chosen must still be present, just
// inactive or without a slot.
TEST_F(FreshTree, ActivatesOnlyTheFirstAircraftAndSlotsOnlyTheFirstBooster) {
    Use(SmallConfig(AircraftType::Bayraktar, BoosterType::AtomicBomb));
    const DataHolder fresh = DataHolder::CreateFresh();

    ASSERT_EQ(fresh.aircraftsData.aircrafts.size(), 3u);
    std::vector<std::pair<AircraftType, bool>> aircraft;
    for (const auto& entity : fresh.aircraftsData.aircrafts)
        aircraft.emplace_back(entity.aircraftType, entity.isActive);
    EXPECT_EQ(aircraft, (std::vector<std::pair<AircraftType, bool>>{{AircraftType::DropDrone, false},
                                                                    {AircraftType::Bayraktar, true},
                                                                    {AircraftType::Apache, false}}));
    // Apache lists Velocity before Armor in the configuration, while Armor has the enum value 0.
    // The check therefore tells configuration order from enum order. Upgrades start at level 1.
    const auto& apacheUpgrades = fresh.aircraftsData.aircrafts[2].upgradesData.upgradeEntities;
    ASSERT_EQ(apacheUpgrades.size(), 2u);
    EXPECT_EQ(apacheUpgrades[0].upgradeType, UpgradeType::Velocity);
    EXPECT_EQ(apacheUpgrades[1].upgradeType, UpgradeType::Armor);
    EXPECT_EQ(apacheUpgrades[1].upgradeLevel, 1);

    std::vector<int> slots;
    for (const auto& entity : fresh.boostersData.boosterEntities)
        slots.push_back(entity.activeSlot);
    // Slot 0 goes to the chosen booster, and -1 marks a booster without a slot.
    EXPECT_EQ(slots, (std::vector<int>{-1, 0, -1}));
    EXPECT_EQ(fresh.boostersData.boosterEntities[1].upgradeData.upgradeEntities[0].upgradeType,
              UpgradeType::AtomicBomb);

    ASSERT_EQ(fresh.baseUnitsPackData.baseUnitDatas.size(), 2u);
    EXPECT_EQ(fresh.baseUnitsPackData.baseUnitDatas[0].unitType, GameplayCore::BaseUnitType::Fuel);
    EXPECT_FALSE(fresh.baseUnitsPackData.baseUnitDatas[0].unlocked);
    EXPECT_EQ(fresh.baseUnitsPackData.baseUnitDatas[0].currencyAmount, 0.f);
    EXPECT_FALSE(fresh.storeData.has_value());
    EXPECT_EQ(fresh.currentLevelCounter, 1);
    EXPECT_EQ(fresh.dailyRewardData.dayCounter, 1);
}

// Runs the round trip on the real configuration, whose lists are larger than the hand-made ones. A
// missing active aircraft would mean that the configured first aircraft does not match an entry in
// the list.
TEST_F(FreshTree, FromTheShippedConfigurationRoundTripsWithTheStoreNowPresent) {
    Use(data_test::ShippedConfig());
    const DataHolder fresh = DataHolder::CreateFresh();
    ASSERT_NE(fresh.aircraftsData.GetActiveAircraft(), nullptr);
    DataHolder read;
    ASSERT_TRUE(PersistentLocalDataService::Decode(PersistentLocalDataService::Encode(fresh), read).Ok());
    ASSERT_TRUE(read.storeData.has_value());
    EXPECT_TRUE(engine::json::Equal(*read.storeData, StoreData{}));
    read.storeData.reset();
    EXPECT_EQ(engine::json::FirstDifference(fresh, read), std::nullopt);
}

// The counts and ids are tied to the shipped configuration, so changing its store content can
// require new expectations here. Of the three items checked, only the default skin counts as
// bought.
TEST_F(FreshTree, StoreDataOwnsEachCategoriesDefaultItem) {
    Use(data_test::ShippedConfig());
    const StoreData store = Helpers::DataHelper::CreateStoreData();
    ASSERT_EQ(store.storeCategoriesData.size(), 2u);
    EXPECT_EQ(*store.GetStoreCategoryActiveItemId(MyServices::StoreCategoryType::Skin), "skin_default");
    EXPECT_EQ(*store.GetStoreCategoryActiveItemId(MyServices::StoreCategoryType::Hat), "");
    EXPECT_EQ(store.storeItemsData.size(), 6u);
    EXPECT_TRUE(store.GetStoreItemData("skin_default")->isBoughtWithMoney);
    EXPECT_FALSE(store.GetStoreItemData("skin_desert")->isBoughtWithMoney);
    EXPECT_FALSE(store.GetStoreItemData("hat_cap")->isBoughtWithMoney);
}

} // namespace
