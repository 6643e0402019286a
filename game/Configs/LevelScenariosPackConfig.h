/*
 * Lists the mission names of each level scenario and finds the list for a given scenario type.
 * Validation uses the lookup to make sure a level has a mission text to show.
 */
#pragma once
#include "GameplayCore/Level/LevelScenarioType.h"

#include <string>
#include <vector>

namespace Configs {

struct LevelScenarioConfig {
    GameplayCore::LevelScenarioType scenarioType = GameplayCore::LevelScenarioType::Unknown;
    // Possible mission names of that scenario.
    std::vector<std::string> missionVariants;
};

template <class V> void Visit(V& v, LevelScenarioConfig& r) {
    v("scenarioType", r.scenarioType);
    v("missionVariants", r.missionVariants);
}

struct LevelScenariosPackConfig {
    std::vector<LevelScenarioConfig> levelScenarioConfigs;

    // Gives the first entry of that type, or null when the scenario has none, so callers must test
    // the result.
    const LevelScenarioConfig* GetConfig(GameplayCore::LevelScenarioType type) const {
        for (const auto& config : levelScenarioConfigs)
            if (config.scenarioType == type)
                return &config;
        return nullptr;
    }
};

template <class V> void Visit(V& v, LevelScenariosPackConfig& r) {
    v("levelScenarioConfigs", r.levelScenarioConfigs);
}

} // namespace Configs
