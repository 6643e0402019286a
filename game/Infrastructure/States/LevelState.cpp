/*
 * Prepares a level once its scene is loaded: the level manager sets up first, then boosters are
 * reset, the in-game screen is prepared, and tutorials begin last. The level manager is searched
 * for on each entry because it belongs to the loaded scene, while the two service pointers are
 * kept from construction.
 */
#include "Infrastructure/States/LevelState.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Boosters/BoostersService.h"
#include "MyServices/NightVision/NightVisionService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "engine/core/Engine.h"

namespace Infrastructure {

LevelState::LevelState() {
    _screensService = AllServices::Container().Single<MyServices::ScreensService>();
    _dataService = AllServices::Container().Single<MyServices::StaticDataService>();
}

void LevelState::Enter() {
    engine::Log::Info("Entering LevelState");
    auto& services = AllServices::Container();
    auto* levelManager = engine::Engine::Current().FindObjectOfType<GameplayCore::LevelManager>();
    if (levelManager)
        levelManager->PrepareLevel();
    // Sits between the two level manager calls so that the in-game screen is prepared with the
    // boosters already reset.
    services.Single<MyServices::BoostersService>()->ResetBoosters();
    if (levelManager)
        levelManager->PrepareInGameScreen();
    services.Single<MyServices::NightVisionService>()->FindReferencesInGameScene();
    auto* tutorials = services.Single<MyServices::TutorialsService>();
    tutorials->BeginTutorial(MyServices::TutorialType::KillEnemy);
    // The counter only has to reach the configured level: with 3 configured, a counter of 2 skips
    // this tutorial, while 3 and 5 both begin it.
    if (_dataService->GetDataHolder()->currentLevelCounter >=
        _dataService->GetMainGameConfig()->tutorialsConfig.nightVisionEnablingLevel)
        tutorials->BeginTutorial(MyServices::TutorialType::NightVision);
}

} // namespace Infrastructure
