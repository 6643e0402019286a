#pragma once
#include "GameplayCore/Level/LevelScenarioType.h"
#include "engine/json/Fields.h"

#include <string>

namespace Configs {

// One level variant: its goal and, optionally, its own mission text.
struct LevelConfig {
    GameplayCore::LevelScenarioType scenarioType = GameplayCore::LevelScenarioType::Unknown;
    // When empty, a random mission variant of the scenario is shown instead.
    std::string customScenarioMission;
};

template <class V> void Visit(V& v, LevelConfig& r) {
    v("scenarioType", r.scenarioType);
    v("customScenarioMission", r.customScenarioMission, engine::json::Optional);
}

} // namespace Configs
