#pragma once
#include "UI/Screens/ScreenData.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace GameplayCore {
class DestroyableObject;
}

namespace UI {

// What the in-game screen is opened with: the level's mandatory targets (the targets counter's own list,
// not a copy) and a picture of the level's goal, which the level does not hand in.
struct InGameScreenData : ScreenData {
    using Targets = std::vector<engine::Ref<GameplayCore::DestroyableObject>>;

    InGameScreenData(const Targets* targets_, std::string levelScenarioGoalSprite_)
        : targets(targets_), levelScenarioGoalSprite(std::move(levelScenarioGoalSprite_)) {}

    const Targets* targets = nullptr;
    std::string levelScenarioGoalSprite;
};

} // namespace UI
