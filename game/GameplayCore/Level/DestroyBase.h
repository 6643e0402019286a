/*
 * Adds a scenario judged on each destruction, where the state of the enemy side decides the
 * result.
 */
#pragma once
#include "GameplayCore/Level/LevelScenario.h"

namespace GameplayCore {

class DestroyBase : public LevelScenario {
public:
    LevelScenarioType ScenarioType() const override { return LevelScenarioType::DestroyBase; }
    void Begin() override { SubscribeCheckForEnd(); }
    void CheckForEnd() override;
};

} // namespace GameplayCore
