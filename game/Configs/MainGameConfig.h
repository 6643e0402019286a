#pragma once
#include "Configs/AircraftsPackConfig.h"
#include "Configs/AmmoConfig.h"
#include "Configs/AudioPackConfig.h"
#include "Configs/BaseUnitsPackConfig.h"
#include "Configs/BattleConfig.h"
#include "Configs/BoostersPackConfig.h"
#include "Configs/DesktopControlsConfig.h"
#include "Configs/DestroyableObjectConfig.h"
#include "Configs/LevelConfig.h"
#include "Configs/LevelScenariosPackConfig.h"
#include "Configs/MenuConfig.h"
#include "Configs/PrefabsConfig.h"
#include "Configs/RanksPackConfig.h"
#include "Configs/ScreensConfig.h"
#include "Configs/TutorialsConfig.h"
#include "Configs/UIGeneralConfig.h"
#include "Configs/UpgradeTypeConfig.h"
#include "Configs/VehiclesPackConfig.h"
#include "engine/json/Fields.h"

#include <memory>
#include <string>
#include <vector>

namespace Configs {

// Records the game carries without reading them.
struct AIConfig {};
template <class V> void Visit(V&, AIConfig&) {}
struct PostProcessingConfig {};
template <class V> void Visit(V&, PostProcessingConfig&) {}

// The whole read-only configuration, loaded once at start-up from the resource "MainGameConfig".
// Records that others point at (ammunition, aircraft) are assets bound by id after loading, so the
// tree is held where it was loaded (see MainGameConfigLoader) and never copied.
struct MainGameConfig {
    MainGameConfig() = default;
    MainGameConfig(const MainGameConfig&) = delete;
    MainGameConfig& operator=(const MainGameConfig&) = delete;
    MainGameConfig(MainGameConfig&&) = default;
    MainGameConfig& operator=(MainGameConfig&&) = default;

    // When not -1, every menu load puts the level counter to this value.
    int testLevel = -1;
    ScreensConfig screensConfig;
    PrefabsConfig prefabsConfig;
    AIConfig aiConfig;
    UIGeneralConfig uiGeneralConfig;
    PostProcessingConfig postProcessingConfig;
    BoostersPackConfig boostersPackConfig;
    AircraftsPackConfig aircraftsPackConfig;
    MenuConfig menuConfig;
    RanksPackConfig ranksPackConfig;
    BattleConfig battleConfig;
    BaseUnitsPackConfig baseUnitsPackConfig;
    TutorialsConfig tutorialsConfig;
    AudioPackConfig audioPackConfig;
    // Keyboard and controller aiming of the desktop build.
    DesktopControlsConfig desktopControlsConfig;
    LevelScenariosPackConfig levelScenariosPackConfig;
    VehiclesPackConfig vehiclesPackConfig;
    // Name of the render settings that night vision switches.
    std::string renderPipelineAsset;
    std::vector<UpgradeTypeConfig> upgradeTypeConfigs;
    // Entry i belongs to level variant i + 1.
    std::vector<LevelConfig> levelConfigs;
    // Bottom inset kept free for the banner advertisement while DataHolder.hasBanner is true.
    float adBannerPlaceSize = 0.f;
    // Seconds of a screen's show and hide animations.
    float screenShowDuration = 0.f;
    float screenHideDuration = 0.f;
    std::string localPlayerFlag;
    // Flags drawn at random for generated players.
    std::vector<std::string> allFlags;
    // Length of the reward-progress cycle, in levels.
    int levelRewardCycle = 0;
    int mandatoryTargetRewardModifier = 0;
    int menuAdCashReward = 0;
    int gemsTargetReward = 0;
    // First variant of the repeating level cycle: 1 <= value < number of levelConfigs.
    int levelCyclingStartLevelNumber = 0;
    // Every ammunition the aircraft and boosters fire, by id.
    std::vector<std::unique_ptr<AmmoConfig>> ammoConfigs;
    // Every kind of destroyable target (soldiers, buildings, vehicles), by id; scene files name them.
    std::vector<std::unique_ptr<DestroyableObjectConfig>> destroyableObjectConfigs;

    const UpgradeTypeConfig* GetUpgradeTypeConfig(MyServices::UpgradeType type) const {
        for (const auto& config : upgradeTypeConfigs)
            if (config.upgradeType == type)
                return &config;
        return nullptr;
    }
    const AmmoConfig* GetAmmoConfig(const std::string& id) const {
        for (const auto& config : ammoConfigs)
            if (config && config->id == id)
                return config.get();
        return nullptr;
    }
    const DestroyableObjectConfig* GetDestroyableObjectConfig(const std::string& id) const {
        for (const auto& config : destroyableObjectConfigs)
            if (config && config->id == id)
                return config.get();
        return nullptr;
    }
};

template <class V> void Visit(V& v, MainGameConfig& r) {
    v("testLevel", r.testLevel);
    v("screensConfig", r.screensConfig);
    v("prefabsConfig", r.prefabsConfig);
    v("aiConfig", r.aiConfig, engine::json::Optional);
    v("uiGeneralConfig", r.uiGeneralConfig);
    v("postProcessingConfig", r.postProcessingConfig, engine::json::Optional);
    v("boostersPackConfig", r.boostersPackConfig);
    v("aircraftsPackConfig", r.aircraftsPackConfig);
    v("menuConfig", r.menuConfig);
    v("ranksPackConfig", r.ranksPackConfig);
    v("battleConfig", r.battleConfig);
    v("baseUnitsPackConfig", r.baseUnitsPackConfig);
    v("tutorialsConfig", r.tutorialsConfig);
    v("audioPackConfig", r.audioPackConfig);
    v("desktopControlsConfig", r.desktopControlsConfig, engine::json::Optional);
    v("levelScenariosPackConfig", r.levelScenariosPackConfig);
    v("vehiclesPackConfig", r.vehiclesPackConfig);
    v("renderPipelineAsset", r.renderPipelineAsset, engine::json::Optional);
    v("upgradeTypeConfigs", r.upgradeTypeConfigs);
    v("levelConfigs", r.levelConfigs);
    v("adBannerPlaceSize", r.adBannerPlaceSize);
    v("screenShowDuration", r.screenShowDuration);
    v("screenHideDuration", r.screenHideDuration);
    v("localPlayerFlag", r.localPlayerFlag);
    v("allFlags", r.allFlags);
    v("levelRewardCycle", r.levelRewardCycle);
    v("mandatoryTargetRewardModifier", r.mandatoryTargetRewardModifier);
    v("menuAdCashReward", r.menuAdCashReward);
    v("gemsTargetReward", r.gemsTargetReward);
    v("levelCyclingStartLevelNumber", r.levelCyclingStartLevelNumber);
    v("ammoConfigs", r.ammoConfigs);
    v("destroyableObjectConfigs", r.destroyableObjectConfigs);
}

} // namespace Configs
