#pragma once
#include "GameplayCore/Level/LevelScenario.h"
#include "Infrastructure/AllModules.h"

#include <memory>

namespace GameplayCore {

class LevelManager;

// Holds the three scenario rules and starts the one the level's configuration names.
class LevelScenariosManager {
public:
    explicit LevelScenariosManager(LevelManager* levelManager);

    void Init();
    // A fresh container with DestroyAll, DefendBase and DestroyBase, none initialised.
    void RegisterScenarios();
    // Initialises the configured scenario; an unknown type is logged and plays as DestroyAll.
    void InitCurrentScenario();

    // The running scenario, or null before InitCurrentScenario.
    LevelScenario* CurrentScenario() const { return _currentScenario; }

private:
    std::unique_ptr<Infrastructure::AllModules<LevelScenario>> _allScenarios;
    LevelManager* _levelManager;
    LevelScenario* _currentScenario = nullptr;
};

} // namespace GameplayCore
