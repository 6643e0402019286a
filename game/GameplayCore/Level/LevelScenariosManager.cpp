/*
 * Owns one instance of each scenario rule and starts the one whose type matches the level's
 * configuration. Init fills the container first and then searches it. The current scenario is a
 * plain pointer into that container, so registering again must be followed by a new choice.
 */
#include "GameplayCore/Level/LevelScenariosManager.h"

#include "Configs/LevelConfig.h"
#include "GameplayCore/Level/DefendBase.h"
#include "GameplayCore/Level/DestroyAll.h"
#include "GameplayCore/Level/DestroyBase.h"
#include "GameplayCore/Level/LevelManager.h"
#include "engine/core/Log.h"

namespace GameplayCore {

LevelScenariosManager::LevelScenariosManager(LevelManager* levelManager) : _levelManager(levelManager) {}

void LevelScenariosManager::Init() {
    RegisterScenarios();
    InitCurrentScenario();
}

void LevelScenariosManager::RegisterScenarios() {
    _allScenarios = std::make_unique<Infrastructure::AllModules<LevelScenario>>();
    _allScenarios->RegisterSingle(std::make_unique<DestroyAll>());
    _allScenarios->RegisterSingle(std::make_unique<DefendBase>());
    _allScenarios->RegisterSingle(std::make_unique<DestroyBase>());
    _currentScenario = nullptr;
}

void LevelScenariosManager::InitCurrentScenario() {
    if (!_allScenarios)
        RegisterScenarios();
    // Without a level manager or its configuration the search runs for Unknown.
    const LevelScenarioType wanted = _levelManager && _levelManager->LevelConfig()
                                         ? _levelManager->LevelConfig()->scenarioType
                                         : LevelScenarioType::Unknown;
    LevelScenario* chosen = nullptr;
    for (LevelScenario* scenario : _allScenarios->Modules()) {
        if (scenario->ScenarioType() == wanted) {
            chosen = scenario;
            break;
        }
    }
    if (!chosen) {
        engine::Log::Info("There is no such level scenario: {0}", wanted);
        chosen = _allScenarios->Single<DestroyAll>();
    }
    // Set before Init runs, so code called from there already gets this scenario from
    // CurrentScenario.
    _currentScenario = chosen;
    chosen->Init();
}

} // namespace GameplayCore
