/*
 * Checks how the main game configuration is loaded: the shipped file has to parse, pass validation
 * and have its references bound, while broken texts have to be refused with a message that names
 * the file and the fault. Edited makes a broken text by parsing the shipped one, applying a change
 * and writing it out again. A table of such cases feeds one parameterized test. Lookups, a missing
 * resource and an unknown key have tests of their own. The cases reach into the shipped arrays by
 * index, so the order of entries in that file matters here.
 */
#include "DataTestSupport.h"

#include "Configs/ApacheConfig.h"
#include "Configs/ConfigurationError.h"
#include "Configs/DropDroneConfig.h"
#include "Configs/MainGameConfigLoader.h"
#include "Configs/RocketLaunchConfig.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <functional>

namespace {

using Configs::ConfigurationError;
using Configs::MainGameConfigLoader;

// Aircraft, boosters, base units and reward days are counted exactly, levels and ranks only from
// below. A new level therefore leaves this test alone, while a new aircraft means changing it.
TEST(ShippedConfig, LoadsValidatesAndBindsItsReferences) {
    const auto config = data_test::ShippedConfig();
    const auto& aircraft = config->aircraftsPackConfig;
    ASSERT_EQ(aircraft.Count(), 6);
    // Checks that the reference is bound before the next line follows it.
    ASSERT_TRUE(aircraft.firstAircraft);
    EXPECT_FALSE(aircraft.firstAircraft->isFake);
    int flyable = 0;
    // Counts the aircraft that are not fake, so three of the six entries have to be fakes.
    for (const auto& entry : aircraft.aircraftsConfigs)
        flyable += entry->isFake ? 0 : 1;
    EXPECT_EQ(flyable, 3);
    // The lookup returns the base type; the cast shows that the loader built the derived one, with
    // its own fields.
    const auto* drone = dynamic_cast<const Configs::DropDroneConfig*>(
        aircraft.GetAircraftConfig(GameplayCore::AircraftType::DropDrone));
    ASSERT_NE(drone, nullptr);
    ASSERT_TRUE(drone->mineConfig);
    // The reference has to lead to the same object as a lookup by its id, not to an equal copy.
    EXPECT_EQ(drone->mineConfig.Get(), config->GetAmmoConfig(drone->mineConfig.Id()));
    const auto* apache = dynamic_cast<const Configs::ApacheConfig*>(
        aircraft.GetAircraftConfig(GameplayCore::AircraftType::Apache));
    ASSERT_NE(apache, nullptr);
    EXPECT_GT(apache->rocketsAmount, 1);
    EXPECT_EQ(aircraft.GetAircraftConfigIndex(GameplayCore::AircraftType::Apache), 2);
    // An unknown type gives -1, since 0 is already the index of the first aircraft.
    EXPECT_EQ(aircraft.GetAircraftConfigIndex(GameplayCore::AircraftType::Unknown), -1);

    EXPECT_EQ(config->boostersPackConfig.GetBoosterTypes().size(), 3u);
    EXPECT_EQ(config->baseUnitsPackConfig.unitConfigs.size(), 5u);
    EXPECT_GE(config->levelConfigs.size(), 20u);
    EXPECT_EQ(config->uiGeneralConfig.dailyRewardPackConfig.dayConfigs.size(), 7u);
    EXPECT_GE(config->ranksPackConfig.requiredXp.size(), 15u);
    // The rate per second is derived from the one per minute: 30 a minute would be 0.5 a second.
    EXPECT_NEAR(config->baseUnitsPackConfig.GetUnitConfig(GameplayCore::BaseUnitType::Radar)->XpPerSec(),
                config->baseUnitsPackConfig.GetUnitConfig(GameplayCore::BaseUnitType::Radar)->xpPerMinute /
                    60.f,
                1e-6);
}

TEST(ShippedConfig, ConfiguresEveryClipScreenAndScenarioTheGameAsksFor) {
    const auto config = data_test::ShippedConfig();
    for (auto clip : {MyServices::SoundClipType::Win, MyServices::SoundClipType::Lose,
                      MyServices::SoundClipType::AircraftTakenDamage, MyServices::SoundClipType::Upgrade,
                      MyServices::SoundClipType::TextTyping})
        EXPECT_NE(config->audioPackConfig.GetAudioClipConfig(clip), nullptr) << engine::json::EnumName(clip);
    // Goes through the screen types by number, so a type added after 12 is checked only once this
    // bound is raised.
    for (int value = 1; value <= 12; ++value) {
        const auto type = static_cast<UI::ScreenType>(value);
        // The aircraft brings its own battle screen template.
        if (type != UI::ScreenType::AircraftScreen) {
            EXPECT_NE(config->screensConfig.GetScreen(type), nullptr) << engine::json::EnumName(type);
        }
    }
    // Levels name their scenario by type, and each type in use needs an entry in the pack or its
    // lookup gives null.
    for (const auto& level : config->levelConfigs)
        EXPECT_NE(config->levelScenariosPackConfig.GetConfig(level.scenarioType), nullptr);
    for (auto team : {GameplayCore::TeamType::Ally, GameplayCore::TeamType::Enemy})
        EXPECT_NE(config->uiGeneralConfig.inGameScreenConfig.GetTeam(team), nullptr);
    EXPECT_NE(config->uiGeneralConfig.rewardsConfig.GetRewardContent(MyServices::RewardType::Cash), nullptr);
}

TEST(BoostersPackConfig, LookupsKeepTheOrderTheyPromise) {
    const auto config = data_test::ShippedConfig();
    const auto& boosters = config->boostersPackConfig;
    using MyServices::BoosterType;
    // The types come in the order of the configured entries, which the index lookups below build
    // on.
    EXPECT_EQ(
        boosters.GetBoosterTypes(),
        (std::vector<BoosterType>{BoosterType::RocketLaunch, BoosterType::AtomicBomb, BoosterType::Shield}));
    // Indices follow the order of the request: Shield is the third entry and RocketLaunch the
    // first, so the answer is 2, 0.
    EXPECT_EQ(boosters.GetBoosterConfigIndex({BoosterType::Shield, BoosterType::RocketLaunch}),
              (std::vector<int>{2, 0}));
    // A type without an entry keeps its place in the result as -1 instead of being dropped.
    EXPECT_EQ(boosters.GetBoosterConfigIndex({BoosterType::Unknown}), (std::vector<int>{-1}));
    // The same request now comes back in the order of the configuration, so RocketLaunch is first
    // although Shield was asked for first.
    const auto found = boosters.GetBoostersConfig({BoosterType::Shield, BoosterType::RocketLaunch});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->boosterType, BoosterType::RocketLaunch);
    EXPECT_EQ(found[1]->boosterType, BoosterType::Shield);
    EXPECT_NE(dynamic_cast<const Configs::RocketLaunchConfig*>(found[0]), nullptr);
}

// The shipped file with one change made to its JSON.
std::string Edited(const std::function<void(rapidjson::Document&)>& edit) {
    rapidjson::Document document;
    const std::string text = data_test::ShippedConfigText();
    // Without this flag RapidJSON refuses NaN and Inf as numbers.
    document.Parse<rapidjson::kParseNanAndInfFlag>(text.c_str(), text.size());
    // The edits reach in with operator[], which in RapidJSON asserts when a member is missing, so
    // the keys they name have to exist in the shipped file.
    edit(document);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return buffer.GetString();
}

struct BadConfig {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    // A function rather than a finished string, so the shipped file is read when the case runs and
    // not while the tests are being registered.
    std::function<std::string()> text;
    // A part of the expected message, found by searching, so the message may hold more around it.
    const char* expected;
};

class BrokenConfiguration : public ::testing::TestWithParam<BadConfig> {};

// FAIL is reached only if Parse accepts the text. An exception of another type is not caught here
// and fails the test by leaving it.
TEST_P(BrokenConfiguration, StopsStartUpNamingTheFileAndThePath) {
    try {
        // The file name is passed beside the text and has to turn up again in the message.
        MainGameConfigLoader::Parse(GetParam().text(), "content/MainGameConfig.json");
        FAIL() << "accepted";
    } catch (const ConfigurationError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("content/MainGameConfig.json"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
        EXPECT_FALSE(error.Problems().empty());
    }
}

// Indices in the expected paths count from 0, so levelConfigs[3] is the fourth level. The range
// messages are cut off after "1.." because the upper end is left open here.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenConfiguration,
    ::testing::Values(
        BadConfig{"NotJson", [] { return std::string("{\"testLevel\": -1,,}"); }, "not valid JSON at line 1"},
        BadConfig{"TopIsArray", [] { return std::string("[]"); }, "expected a JSON object"},
        BadConfig{"WrongType",
                  [] { return Edited([](auto& d) { d["levelConfigs"][3]["scenarioType"].SetBool(true); }); },
                  "levelConfigs[3].scenarioType: expected a LevelScenarioType"},
        BadConfig{
            "UnknownEnumName",
            [] { return Edited([](auto& d) { d["levelConfigs"][1]["scenarioType"].SetString("Escort"); }); },
            "levelConfigs[1].scenarioType: \"Escort\" is not a LevelScenarioType name"},
        BadConfig{"MissingKey",
                  [] { return Edited([](auto& d) { d["menuConfig"].RemoveMember("flyingAwayTime"); }); },
                  "menuConfig.flyingAwayTime: missing required key"},
        BadConfig{"RequiredXpZero",
                  [] { return Edited([](auto& d) { d["ranksPackConfig"]["requiredXp"][2].SetInt(0); }); },
                  "ranksPackConfig.requiredXp[2]: must be positive"},
        BadConfig{"RequiredXpNegative",
                  [] { return Edited([](auto& d) { d["ranksPackConfig"]["requiredXp"][0].SetInt(-5); }); },
                  "ranksPackConfig.requiredXp[0]: must be positive"},
        BadConfig{"RewardCycleZero", [] { return Edited([](auto& d) { d["levelRewardCycle"].SetInt(0); }); },
                  "levelRewardCycle: must be positive"},
        BadConfig{"CycleStartZero",
                  [] { return Edited([](auto& d) { d["levelCyclingStartLevelNumber"].SetInt(0); }); },
                  "levelCyclingStartLevelNumber: must lie in 1.."},
        BadConfig{"CycleStartAtLastLevel",
                  [] {
                      // Uses the level count itself, the smallest start that is surely too high:
                      // with 20 levels, a start at 20 has to be refused.
                      return Edited([](auto& d) {
                          d["levelCyclingStartLevelNumber"].SetInt(
                              static_cast<int>(d["levelConfigs"].Size()));
                      });
                  },
                  "levelCyclingStartLevelNumber: must lie in 1.."},
        BadConfig{"UnknownFirstAircraft",
                  [] {
                      // No aircraft has this id, so the reference cannot be bound. The fake
                      // aircraft case further down uses an id that does exist.
                      return Edited(
                          [](auto& d) { d["aircraftsPackConfig"]["firstAircraft"].SetString("Spitfire"); });
                  },
                  "aircraftsPackConfig.firstAircraft: no Configs::AircraftConfig with id \"Spitfire\""},
        BadConfig{
            "UnknownAmmo",
            [] {
                // Relies on the first aircraft in the shipped file having a mineConfig.
                return Edited([](auto& d) {
                    d["aircraftsPackConfig"]["aircraftsConfigs"][0]["mineConfig"].SetString("Dud");
                });
            },
            "aircraftsPackConfig.aircraftsConfigs[0].mineConfig: no Configs::AmmoConfig with id \"Dud\""},
        BadConfig{"UnknownKind",
                  [] {
                      // The message names the whole entry and not its kind field, so the expected
                      // path ends at the index.
                      return Edited([](auto& d) {
                          d["boostersPackConfig"]["boosterConfigs"][1]["kind"].SetString("Nuke");
                      });
                  },
                  "boostersPackConfig.boosterConfigs[1]: unknown kind \"Nuke\""},
        BadConfig{"FakeFirstAircraft",
                  [] {
                      // This id can be found, so the refusal has to come from the rule that the
                      // first aircraft may not be a fake.
                      return Edited(
                          [](auto& d) { d["aircraftsPackConfig"]["firstAircraft"].SetString("FakeJet"); });
                  },
                  "aircraftsPackConfig.firstAircraft: FakeJet is fake"},
        BadConfig{
            "BoosterWithoutItsUpgrade",
            [] {
                // The third booster is the Shield. "Armor" is a valid upgrade name, so the text
                // still parses, but the booster is left without the upgrade of its own type.
                return Edited([](auto& d) {
                    d["boostersPackConfig"]["boosterConfigs"][2]["upgradesPackConfig"]["upgradeConfigs"][0]
                     ["upgradeType"]
                         .SetString("Armor");
                });
            },
            "boostersPackConfig.boosterConfigs[2].upgradesPackConfig.upgradeConfigs: has no Shield upgrade"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrokenConfiguration, AMissingResourceNamesItAndTheContentFolder) {
    // The content folder is a global setting, so the old value is kept and put back at the end for
    // the tests that follow.
    const std::string previous = engine::Resources::ContentFolder();
    // A folder of the test's own, in which the resource cannot be found and whose path can be
    // looked for in the message.
    data_test::DataFolderScope empty;
    engine::Resources::SetContentFolder(empty.Path());
    try {
        MainGameConfigLoader::LoadResource("MainGameConfig");
        FAIL() << "loaded a missing resource";
    } catch (const ConfigurationError& error) {
        EXPECT_NE(std::string(error.what()).find("MainGameConfig"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find(empty.Path()), std::string::npos) << error.what();
    }
    engine::Resources::SetContentFolder(previous);
}

// A key nobody reads is only worth a warning, whereas a missing required key stops the load.
TEST(ConfigLoader, UnknownKeysAreLoggedAsWarnings) {
    engine::LogCapture log;
    // RapidJSON keeps the memory of new members in the document's allocator, so it has to be
    // passed along.
    const auto text = Edited([](auto& d) { d["menuConfig"].AddMember("wobble", 3, d.GetAllocator()); });
    EXPECT_NO_THROW(MainGameConfigLoader::Parse(text, "MainGameConfig.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "menuConfig.wobble"));
}

} // namespace
