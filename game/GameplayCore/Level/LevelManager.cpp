#include "GameplayCore/Level/LevelManager.h"

#include "Global/GlobalVariables.h"
#include "engine/core/Log.h"

namespace GameplayCore {

void LevelManager::PrepareLevel() {
    engine::Log::Info("Level {0} prepared", Global::GlobalVariables::currentLevelVariant);
    _isLevel = true;
}

void LevelManager::PrepareInGameScreen() {}

} // namespace GameplayCore
