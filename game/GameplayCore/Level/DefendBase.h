/*
 * Adds a scenario in which one destruction can end the level as a win or a loss.
 */
#pragma once
#include "GameplayCore/Level/LevelScenario.h"

namespace GameplayCore {

class DefendBase : public LevelScenario {
public:
    LevelScenarioType ScenarioType() const override { return LevelScenarioType::DefendBase; }
    void Begin() override { SubscribeCheckForEnd(); }
    void CheckForEnd() override;
};

} // namespace GameplayCore
