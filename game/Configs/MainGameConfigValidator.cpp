/*
 * Checks a loaded configuration against rules that the field types alone cannot express: ranges,
 * duplicates, entries that must exist and records that must fit each other. Validate creates a
 * Checker, whose Run goes through the sections one after another and gathers an Issue, a path and
 * a message, for each broken rule. Nothing stops at the first problem, so one start-up attempt can
 * report many. Asset references should be bound beforehand, since the ammunition checks skip an
 * empty reference.
 */
#include "Configs/MainGameConfigValidator.h"

#include "Configs/ApacheConfig.h"
#include "Configs/AtomicBombConfig.h"
#include "Configs/BayraktarConfig.h"
#include "Configs/DropDroneConfig.h"
#include "Configs/FakeAircraftConfig.h"
#include "Configs/MainGameConfig.h"
#include "Configs/RocketLaunchConfig.h"
#include "Configs/ShieldConfig.h"
#include "Configs/VehiclesPackConfigValidator.h"

#include <fmt/format.h>

#include <set>
#include <typeinfo>

namespace Configs {

namespace {

using engine::json::EnumName;
using engine::json::Issue;
using GameplayCore::AircraftType;
using MyServices::BoosterType;
using MyServices::UpgradeCalculationType;
using MyServices::UpgradeType;
using MyServices::UpgradeValueType;

// Builds the path of a list element: "levelConfigs" and 3 give "levelConfigs[3]". Callers append
// the field name to the result.
std::string Index(const std::string& path, std::size_t i) {
    return fmt::format("{}[{}]", path, i);
}

// Holds the state of one validation pass, so that the section checks can report through Fail
// instead of passing a list around.
class Checker {
public:
    explicit Checker(const MainGameConfig& config) : _config(config) {}

    // The order of the calls is the order of the reported problems. A new section check has to be
    // called here to take effect.
    std::vector<Issue> Run() {
        CheckTopLevel();
        CheckLevels();
        CheckRanks();
        CheckAircraft();
        CheckBoosters();
        CheckBaseUnits();
        CheckTutorials();
        CheckAudio();
        CheckUi();
        CheckAmmo();
        for (auto& issue : VehiclesPackConfigValidator::Validate(_config))
            _issues.push_back(std::move(issue));
        // Moves the collected issues out, so a Checker serves for a single Run.
        return std::move(_issues);
    }

private:
    // Records the problem and returns, so the calling check carries on unless it leaves by itself.
    void Fail(std::string path, std::string message) {
        _issues.push_back({std::move(path), std::move(message)});
    }

    void CheckTopLevel() {
        // Accepts -1 or a counter from 1 upwards; 0 and -2 are both reported.
        if (_config.testLevel != -1 && _config.testLevel < 1)
            Fail("testLevel",
                 fmt::format("must be -1 (off) or a level counter of 1 or more, not {}", _config.testLevel));
        if (_config.levelRewardCycle <= 0)
            Fail("levelRewardCycle", fmt::format("must be positive, not {}", _config.levelRewardCycle));
        // Written as a negated comparison because NaN compares false with everything: it is
        // reported here, while a plain "less than 0" test would let it through. The other float
        // checks in this class follow the same pattern.
        if (!(_config.screenShowDuration >= 0.f))
            Fail("screenShowDuration", "must not be negative");
        if (!(_config.screenHideDuration >= 0.f))
            Fail("screenHideDuration", "must not be negative");
        if (!(_config.adBannerPlaceSize >= 0.f))
            Fail("adBannerPlaceSize", "must not be negative");
        if (_config.mandatoryTargetRewardModifier < 0)
            Fail("mandatoryTargetRewardModifier", "must not be negative");
        if (_config.gemsTargetReward < 0)
            Fail("gemsTargetReward", "must not be negative");
        if (_config.menuAdCashReward < 0)
            Fail("menuAdCashReward", "must not be negative");
        if (_config.allFlags.empty())
            Fail("allFlags", "needs at least one flag to draw from");
        // This section is optional in the file. When it is absent, the defaults of
        // DesktopControlsConfig are what gets checked.
        const DesktopControlsConfig& controls = _config.desktopControlsConfig;
        if (!(controls.keyAimOffset >= 0.f))
            Fail("desktopControlsConfig.keyAimOffset", "must not be negative");
        if (!(controls.stickAimOffset >= 0.f))
            Fail("desktopControlsConfig.stickAimOffset", "must not be negative");
        // A value of 1 would count the stick's whole travel as rest, so the upper bound is
        // excluded.
        if (!(controls.stickDeadZone >= 0.f && controls.stickDeadZone < 1.f))
            Fail("desktopControlsConfig.stickDeadZone",
                 fmt::format("must be at least 0 and below 1, not {}", controls.stickDeadZone));
    }

    void CheckLevels() {
        const int n = static_cast<int>(_config.levelConfigs.size());
        if (n < 2)
            Fail("levelConfigs", fmt::format("needs at least 2 levels for the level cycle, has {}", n));
        // With 10 levels the start may be 1 to 9. The range is tested only from 2 levels up,
        // because with fewer it would be empty and the message above already covers the case.
        const int s = _config.levelCyclingStartLevelNumber;
        if (n >= 2 && (s < 1 || s > n - 1))
            Fail("levelCyclingStartLevelNumber",
                 fmt::format("must lie in 1..{} (the number of levels minus one), not {}", n - 1, s));
        for (std::size_t i = 0; i < _config.levelConfigs.size(); ++i) {
            const auto& level = _config.levelConfigs[i];
            const std::string path = Index("levelConfigs", i);
            if (level.scenarioType == GameplayCore::LevelScenarioType::Unknown) {
                Fail(path + ".scenarioType", "must name a scenario");
                // Looking up Unknown would most likely add a second message for the same mistake,
                // so the entry is left here.
                continue;
            }
            // A level needs a mission text from one of two sources: its own customScenarioMission
            // or the variants of its scenario. The scenario must have an entry even when the level
            // brings its own text.
            const auto* scenario = _config.levelScenariosPackConfig.GetConfig(level.scenarioType);
            if (!scenario)
                Fail(path + ".scenarioType",
                     fmt::format("{} has no entry in levelScenariosPackConfig.levelScenarioConfigs",
                                 level.scenarioType));
            else if (level.customScenarioMission.empty() && scenario->missionVariants.empty())
                Fail(path + ".customScenarioMission",
                     fmt::format("is empty and scenario {} has no missionVariants to choose from",
                                 level.scenarioType));
        }
    }

    // Both lists must have an entry, but their lengths are not compared. The requirements need not
    // rise from rank to rank; each only has to be above 0.
    void CheckRanks() {
        const auto& ranks = _config.ranksPackConfig;
        if (ranks.requiredXp.empty())
            Fail("ranksPackConfig.requiredXp", "needs at least one rank");
        for (std::size_t i = 0; i < ranks.requiredXp.size(); ++i)
            if (ranks.requiredXp[i] <= 0)
                Fail(
                    Index("ranksPackConfig.requiredXp", i),
                    fmt::format("must be positive, not {} (a rank-up would never end)", ranks.requiredXp[i]));
        if (ranks.rankIcons.empty())
            Fail("ranksPackConfig.rankIcons", "needs at least one icon");
    }

    // Shared by aircraft and boosters. `needed` lists the upgrades that must be present, and
    // further ones are allowed but held to the same rules. `path` is the position of the pack and
    // prefixes each message.
    void CheckUpgrades(const UpgradesPackConfig& pack, const std::string& path,
                       const std::vector<UpgradeType>& needed, bool needsFakeValue) {
        std::set<UpgradeType> seen;
        for (std::size_t i = 0; i < pack.upgradeConfigs.size(); ++i) {
            const auto& upgrade = pack.upgradeConfigs[i];
            const std::string at = Index(path + ".upgradeConfigs", i);
            // Unknown is not put into the set, so two unnamed entries are reported as unnamed and
            // not as duplicates. For a repeated type, the first entry passes and each later one is
            // reported.
            if (upgrade.upgradeType == UpgradeType::Unknown)
                Fail(at + ".upgradeType", "must name an upgrade");
            else if (!seen.insert(upgrade.upgradeType).second)
                Fail(at + ".upgradeType", fmt::format("{} is configured twice", upgrade.upgradeType));
            if (upgrade.maxLevel < 1)
                Fail(at + ".maxLevel", fmt::format("must be at least 1, not {}", upgrade.maxLevel));
            // Each upgrade needs a curve for its real value and its cost. If the fake value is
            // needed too, an upgrade with only a Cost curve yields two issues, one for RealValue
            // and one for FakeValue.
            std::vector<UpgradeValueType> valueTypes{UpgradeValueType::RealValue, UpgradeValueType::Cost};
            if (needsFakeValue)
                valueTypes.push_back(UpgradeValueType::FakeValue);
            for (const auto valueType : valueTypes)
                if (!upgrade.GetCalculationData(valueType))
                    Fail(at + ".calculationDatas", fmt::format("has no {} curve", valueType));
            for (std::size_t j = 0; j < upgrade.calculationDatas.size(); ++j) {
                const auto& data = upgrade.calculationDatas[j];
                const std::string dataPath = Index(at + ".calculationDatas", j);
                if (data.upgradeValueType == UpgradeValueType::Unknown)
                    Fail(dataPath + ".upgradeValueType", "must name a value type");
                if (data.calculationType == UpgradeCalculationType::Unknown)
                    Fail(dataPath + ".calculationType", "must name a formula");
                // With maxLevel 5, a list of 5 steps passes and one of 4 is reported. Extra steps
                // are accepted. The size is cast to int so that a negative maxLevel is not turned
                // into a huge unsigned number in the comparison.
                if (data.calculationType == UpgradeCalculationType::EachStepIncreaseBy &&
                    static_cast<int>(data.steps.size()) < upgrade.maxLevel)
                    Fail(dataPath + ".steps",
                         fmt::format("needs at least {} steps (one per level after the first), has {}",
                                     upgrade.maxLevel, data.steps.size()));
            }
        }
        // Runs after the loop and asks the pack itself, so an upgrade that is present but faulty
        // is not also reported as missing.
        for (const auto type : needed)
            if (!pack.GetUpgradeConfig(type))
                Fail(path + ".upgradeConfigs", fmt::format("has no {} upgrade", type));
    }

    // Tells whether the record's class is the one its aircraftType calls for. typeid compares the
    // exact dynamic class, so a class derived from ApacheConfig would not pass as Apache. A new
    // aircraft type needs a case here, otherwise the default branch rejects each record of that
    // type.
    static bool KindMatchesType(const AircraftConfig& aircraft) {
        switch (aircraft.aircraftType) {
        case AircraftType::DropDrone:
            return typeid(aircraft) == typeid(DropDroneConfig);
        case AircraftType::Bayraktar:
            return typeid(aircraft) == typeid(BayraktarConfig);
        case AircraftType::Apache:
            return typeid(aircraft) == typeid(ApacheConfig);
        case AircraftType::FakeHeli:
        case AircraftType::FakeJet:
        case AircraftType::FakeBomber:
            return typeid(aircraft) == typeid(FakeAircraftConfig);
        default:
            return false;
        }
    }

    // Checks that a bound reference points at a suitable class of ammunition. dynamic_cast also
    // accepts derived classes, unlike the typeid test for aircraft. needsMine is tested first, and
    // at most one message results.
    void CheckAmmoKind(const engine::json::AssetRef<AmmoConfig>& ammo, const std::string& path,
                       bool needsTargeted, bool needsMine) {
        // There is no object to examine behind an empty reference, so it is passed over here.
        if (!ammo)
            return;
        if (needsMine && !dynamic_cast<const MineConfig*>(ammo.Get()))
            Fail(path, fmt::format("\"{}\" must be a MineConfig", ammo.Id()));
        else if (needsTargeted && !dynamic_cast<const TargetedAmmoConfig*>(ammo.Get()))
            Fail(path, fmt::format("\"{}\" must be a TargetedAmmoConfig (or a MineConfig)", ammo.Id()));
    }

    void CheckAircraft() {
        const auto& pack = _config.aircraftsPackConfig;
        if (pack.aircraftsConfigs.empty())
            Fail("aircraftsPackConfig.aircraftsConfigs", "needs at least one aircraft");
        // Collects the types met so far, so that a second aircraft of the same type is noticed.
        std::set<AircraftType> seen;
        for (std::size_t i = 0; i < pack.aircraftsConfigs.size(); ++i) {
            const auto* aircraft = pack.aircraftsConfigs[i].get();
            const std::string path = Index("aircraftsPackConfig.aircraftsConfigs", i);
            if (!aircraft)
                continue;
            // The three tests are chained, so an entry gets at most one message about its type. A
            // repeated type, for example, is not tested for its class as well.
            if (aircraft->aircraftType == AircraftType::Unknown)
                Fail(path + ".aircraftType", "must name an aircraft type");
            else if (!seen.insert(aircraft->aircraftType).second)
                Fail(path + ".aircraftType", fmt::format("{} is configured twice", aircraft->aircraftType));
            else if (!KindMatchesType(*aircraft))
                Fail(path, fmt::format("a {} needs its own kind of configuration, not {}",
                                       aircraft->aircraftType, engine::json::TypeName(typeid(*aircraft))));
            // The flag and the class must agree in both directions: a FakeAircraftConfig without
            // isFake fails, and so does a DropDroneConfig with it.
            const bool fakeKind = typeid(*aircraft) == typeid(FakeAircraftConfig);
            if (aircraft->isFake != fakeKind)
                Fail(path + ".isFake",
                     fakeKind ? "a FakeAircraftConfig must be fake" : "a flyable aircraft cannot be fake");
            const std::vector<UpgradeType> flyableUpgrades{UpgradeType::Armor, UpgradeType::Power,
                                                           UpgradeType::Velocity, UpgradeType::Reload};
            // A flyable aircraft needs all four upgrades, each with a fake value curve. A fake one
            // may have an empty pack, but the upgrades it does list still need their real value
            // and cost curves.
            CheckUpgrades(aircraft->upgradesPackConfig, path + ".upgradesPackConfig",
                          aircraft->isFake ? std::vector<UpgradeType>{} : flyableUpgrades, !aircraft->isFake);
            // The casts pick the checks by the record's class and not by aircraftType, so the
            // ammunition is examined even when the type was reported above.
            if (const auto* drone = dynamic_cast<const DropDroneConfig*>(aircraft))
                CheckAmmoKind(drone->mineConfig, path + ".mineConfig", true, true);
            if (const auto* bayraktar = dynamic_cast<const BayraktarConfig*>(aircraft))
                CheckAmmoKind(bayraktar->guidedRocketConfig, path + ".guidedRocketConfig", true, false);
            if (const auto* apache = dynamic_cast<const ApacheConfig*>(aircraft)) {
                CheckAmmoKind(apache->rocketConfig, path + ".rocketConfig", true, false);
                if (apache->rocketsAmount < 1)
                    Fail(path + ".rocketsAmount", "must be at least 1");
                if (!(apache->fireRate > 0.f))
                    Fail(path + ".fireRate", "must be positive");
            }
        }
        // The reference is tested before it is followed, so an empty one is not reported by this
        // rule.
        if (pack.firstAircraft && pack.firstAircraft->isFake)
            Fail("aircraftsPackConfig.firstAircraft",
                 fmt::format("{} is fake and cannot start a new game", pack.firstAircraft.Id()));
    }

    // The booster counterpart of the aircraft overload, again with an exact class match. A new
    // booster type needs a case here.
    static bool KindMatchesType(const BoosterConfig& booster) {
        switch (booster.boosterType) {
        case BoosterType::RocketLaunch:
            return typeid(booster) == typeid(RocketLaunchConfig);
        case BoosterType::AtomicBomb:
            return typeid(booster) == typeid(AtomicBombConfig);
        case BoosterType::Shield:
            return typeid(booster) == typeid(ShieldConfig);
        default:
            return false;
        }
    }

    void CheckBoosters() {
        const auto& pack = _config.boostersPackConfig;
        std::set<BoosterType> seen;
        for (std::size_t i = 0; i < pack.boosterConfigs.size(); ++i) {
            const auto* booster = pack.boosterConfigs[i].get();
            const std::string path = Index("boostersPackConfig.boosterConfigs", i);
            if (!booster)
                continue;
            // Without a type there is no upgrade name to derive, so the remaining checks of this
            // entry are skipped. The aircraft loop, by contrast, carries on after an unknown type.
            if (booster->boosterType == BoosterType::Unknown) {
                Fail(path + ".boosterType", "must name a booster type");
                continue;
            }
            if (!seen.insert(booster->boosterType).second)
                Fail(path + ".boosterType", fmt::format("{} is configured twice", booster->boosterType));
            else if (!KindMatchesType(*booster))
                Fail(path, fmt::format("a {} booster needs a {}Config", booster->boosterType,
                                       booster->boosterType));
            // Each booster's strength is the upgrade named after it.
            const auto ownUpgrade = engine::json::EnumFromName<UpgradeType>(EnumName(booster->boosterType));
            // A RocketLaunch booster must contain an upgrade named RocketLaunch. If no upgrade
            // type has the booster's name, no particular upgrade is demanded, though the listed
            // ones are still checked. Boosters need no fake value curve.
            CheckUpgrades(booster->upgradesPackConfig, path + ".upgradesPackConfig",
                          ownUpgrade ? std::vector<UpgradeType>{*ownUpgrade} : std::vector<UpgradeType>{},
                          false);
            if (const auto* rockets = dynamic_cast<const RocketLaunchConfig*>(booster)) {
                CheckAmmoKind(rockets->ammoConfig, path + ".ammoConfig", true, false);
                if (!(rockets->fireRate > 0.f))
                    Fail(path + ".fireRate", "must be positive");
            }
        }
        // Unknown is accepted and means that no first booster is configured. Any other value must
        // have an entry, or GetBoosterConfig would return null for it.
        if (pack.firstActiveBooster != BoosterType::Unknown &&
            !pack.GetBoosterConfig(pack.firstActiveBooster))
            Fail("boostersPackConfig.firstActiveBooster",
                 fmt::format("{} is not among boostersPackConfig.boosterConfigs", pack.firstActiveBooster));
        if (pack.slotsAmount < 1)
            Fail("boostersPackConfig.slotsAmount", "must be at least 1");
        // With 3 slots, 0 to 3 of them may be free.
        if (pack.freeSlotsAmount < 0 || pack.freeSlotsAmount > pack.slotsAmount)
            Fail("boostersPackConfig.freeSlotsAmount",
                 fmt::format("must lie in 0..slotsAmount ({})", pack.slotsAmount));
        if (pack.freeUpgradesLevelsAmount < 0)
            Fail("boostersPackConfig.freeUpgradesLevelsAmount", "must not be negative");
    }

    void CheckBaseUnits() {
        const auto& units = _config.baseUnitsPackConfig.unitConfigs;
        std::set<GameplayCore::BaseUnitType> seen;
        for (std::size_t i = 0; i < units.size(); ++i) {
            const auto& unit = units[i];
            const std::string path = Index("baseUnitsPackConfig.unitConfigs", i);
            if (unit.unitType == GameplayCore::BaseUnitType::Unknown)
                Fail(path + ".unitType", "must name a base unit");
            else if (!seen.insert(unit.unitType).second)
                Fail(path + ".unitType", fmt::format("{} is configured twice", unit.unitType));
            // A price or an experience rate of 0 is allowed, while the capacity below must be
            // above 0.
            if (!(unit.buildPrice >= 0.f))
                Fail(path + ".buildPrice", "must not be negative");
            if (!(unit.xpPerMinute >= 0.f))
                Fail(path + ".xpPerMinute", "must not be negative");
            if (!(unit.xpCapacity > 0.f))
                Fail(path + ".xpCapacity", "must be positive");
        }
        // The value is a fraction: 0.25 with a buildPrice of 200 means 50 per step, and 1 pays
        // everything at once. A whole-number percentage such as 25 is rejected, and so is 0, which
        // would never pay anything off.
        const float step = _config.baseUnitsPackConfig.buildingPriceIterationPercentage;
        if (!(step > 0.f && step <= 1.f))
            Fail("baseUnitsPackConfig.buildingPriceIterationPercentage",
                 "must lie in (0, 1]: the fraction of the build price paid per step");
    }

    // A tutorial without a length would be recorded as completed the moment one of its steps is not
    // on screen.
    void CheckTutorials() {
        const auto& steps = _config.tutorialsConfig.tutorialSteps;
        // Used twice: to find duplicates in the loop and, after it, to find the tutorials that
        // have no entry.
        std::set<MyServices::TutorialType> seen;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const std::string path = Index("tutorialsConfig.tutorialSteps", i);
            if (steps[i].tutorialType == MyServices::TutorialType::Unknown)
                Fail(path + ".tutorialType", "must name a tutorial");
            else if (!seen.insert(steps[i].tutorialType).second)
                Fail(path + ".tutorialType", fmt::format("{} is configured twice", steps[i].tutorialType));
            if (steps[i].stepsCount < 1)
                Fail(path + ".stepsCount", fmt::format("must be at least 1, not {}", steps[i].stepsCount));
        }
        // These five must all be configured. A tutorial type added to the enumeration is not
        // required until it is listed here.
        for (MyServices::TutorialType type :
             {MyServices::TutorialType::StartGame, MyServices::TutorialType::KillEnemy,
              MyServices::TutorialType::Upgrades, MyServices::TutorialType::Base,
              MyServices::TutorialType::NightVision})
            if (!seen.count(type))
                Fail("tutorialsConfig.tutorialSteps", fmt::format("has no {} tutorial", type));
    }

    // Equal pitch bounds are allowed and give a fixed pitch. The volume includes both ends, so 0
    // and 1 pass.
    void CheckAudioClip(const AudioClipConfig& clip, const std::string& path) {
        if (!(clip.volume >= 0.f && clip.volume <= 1.f))
            Fail(path + ".volume", "must lie in 0..1");
        if (!(clip.pitch.x <= clip.pitch.y))
            Fail(path + ".pitch", "lower bound above the upper bound");
    }

    void CheckAudio() {
        const auto& audio = _config.audioPackConfig;
        if (!(audio.soundsPerSecond > 0.f))
            Fail("audioPackConfig.soundsPerSecond", "must be positive");
        if (!(audio.crossFadingSpeed > 0.f))
            Fail("audioPackConfig.crossFadingSpeed", "must be positive");
        for (std::size_t i = 0; i < audio.audioClipConfigs.size(); ++i)
            CheckAudioClip(audio.audioClipConfigs[i], Index("audioPackConfig.audioClipConfigs", i));
        // The aircraft keep their menu sound in their own records, outside the audio pack. They
        // are checked by the same rules but reported under the aircraft's path.
        for (std::size_t i = 0; i < _config.aircraftsPackConfig.aircraftsConfigs.size(); ++i)
            if (const auto& aircraft = _config.aircraftsPackConfig.aircraftsConfigs[i])
                CheckAudioClip(aircraft->menuAudioClipConfig,
                               Index("aircraftsPackConfig.aircraftsConfigs", i) + ".menuAudioClipConfig");
    }

    // Covers the daily rewards and the store, the parts of the interface settings where one entry
    // depends on another.
    void CheckUi() {
        const auto& ui = _config.uiGeneralConfig;
        const auto& days = ui.dailyRewardPackConfig.dayConfigs;
        if (days.empty())
            Fail("uiGeneralConfig.dailyRewardPackConfig.dayConfigs", "needs at least one day");
        for (std::size_t i = 0; i < days.size(); ++i) {
            const auto type = days[i].reward.rewardType;
            // Each daily reward type needs an entry in rewardsConfig, which is looked up by that
            // type.
            if (!ui.rewardsConfig.GetRewardContent(type))
                Fail(Index("uiGeneralConfig.dailyRewardPackConfig.dayConfigs", i) + ".reward.rewardType",
                     fmt::format("{} has no entry in uiGeneralConfig.rewardsConfig.rewardContents", type));
        }
        const auto& categories = ui.storeScreenConfig.categoryConfigs;
        for (std::size_t i = 0; i < categories.size(); ++i) {
            const auto& category = categories[i];
            const std::string path = Index("uiGeneralConfig.storeScreenConfig.categoryConfigs", i);
            // With 3 items, index 2 passes and 3 is reported. In an empty category, 0 is reported
            // too.
            if (category.defaultItemIndex >= static_cast<int>(category.items.size()))
                Fail(path + ".defaultItemIndex",
                     fmt::format("{} is past the end of its {} items", category.defaultItemIndex,
                                 category.items.size()));
            // Created anew for each category, so an id must be unique within its category but may
            // appear in another one.
            std::set<std::string> ids;
            for (std::size_t j = 0; j < category.items.size(); ++j)
                if (category.items[j] && !ids.insert(category.items[j]->id).second)
                    Fail(Index(path + ".items", j) + ".id",
                         fmt::format("\"{}\" is used twice", category.items[j]->id));
        }
    }

    // Null entries are skipped. The radius must be above 0, so 0 itself is reported.
    void CheckAmmo() {
        for (std::size_t i = 0; i < _config.ammoConfigs.size(); ++i)
            if (const auto& ammo = _config.ammoConfigs[i]; ammo && !(ammo->explosionRadius > 0.f))
                Fail(Index("ammoConfigs", i) + ".explosionRadius", "must be positive");
    }

    // A reference, not a copy: MainGameConfig cannot be copied, and it has to outlive the Checker.
    const MainGameConfig& _config;
    std::vector<Issue> _issues;
};

} // namespace

// The Checker is a temporary that lives for this call, so separate validations share no state. An
// empty result means that no rule was broken.
std::vector<engine::json::Issue> MainGameConfigValidator::Validate(const MainGameConfig& config) {
    return Checker(config).Run();
}

} // namespace Configs
