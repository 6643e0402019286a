/*
 * Adds a scenario whose check on each destruction can end the level only as a win.
 */
#pragma once
#include "GameplayCore/Level/LevelScenario.h"

namespace GameplayCore {

class DestroyAll : public LevelScenario {
public:
    LevelScenarioType ScenarioType() const override { return LevelScenarioType::DestroyAllEnemies; }
    void Begin() override { SubscribeCheckForEnd(); }
    void CheckForEnd() override;
};

} // namespace GameplayCore
