/*
 * Brings up the menu, both at start-up and on the way back from a level. Behind the curtain it
 * closes the open screens, picks the level variant for the next operation and loads the menu
 * scene. Once that is loaded, the payload decides between initialising the toolkit and showing an
 * ad, and MenuState is entered. The variant is shared through GlobalVariables, where
 * LoadLevelState reads it to name its scene.
 */
#include "Infrastructure/States/LoadMenuState.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Global/AdPlacement.h"
#include "Global/GlobalVariables.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/LevelVariant.h"
#include "Infrastructure/LoadingCurtain.h"
#include "Infrastructure/SceneLoader.h"
#include "Infrastructure/SceneName.h"
#include "Infrastructure/States/MenuState.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "engine/core/Engine.h"

namespace Infrastructure {

LoadMenuState::LoadMenuState(GameStateMachine* stateMachine, SceneLoader* sceneLoader,
                             LoadingCurtain* loadingCurtain)
    : _stateMachine(stateMachine), _sceneLoader(sceneLoader), _loadingCurtain(loadingCurtain) {
    _screensService = AllServices::Container().Single<MyServices::ScreensService>();
    _staticDataService = AllServices::Container().Single<MyServices::StaticDataService>();
}

void LoadMenuState::Enter(LoadMenuStateData stateData) {
    EnterAsync(stateData);
}

engine::Task LoadMenuState::EnterAsync(LoadMenuStateData stateData) {
    engine::Log::Info("Entering LoadMenuState (first launch: {0})", stateData.firstLaunch);
    // A level's tutorial not finished there (the night-vision switch never pressed, the first target
    // not destroyed) goes with the level's screens; it is begun afresh in the next level.
    if (auto* tutorials = AllServices::Container().Single<MyServices::TutorialsService>())
        tutorials->AbandonTutorial();
    if (_loadingCurtain)
        _loadingCurtain->Show(stateData.firstLaunch, nullptr);
    // The screens stay open during this wait, so the curtain can cover them before they are
    // closed.
    co_await engine::Delay{200};
    _screensService->CloseAll();

    const auto& config = *_staticDataService->GetMainGameConfig();
    auto& data = *_staticDataService->GetDataHolder();
    // Here -1 means no override. Any other value is written into the player data itself, so later
    // readers of the counter, such as LevelState, see the test level too.
    if (config.testLevel != -1)
        data.currentLevelCounter = config.testLevel;
    // Computed after the override, so that a test level also selects the variant.
    Global::GlobalVariables::currentLevelVariant =
        LevelVariantForCounter(data.currentLevelCounter, static_cast<int>(config.levelConfigs.size()),
                               config.levelCyclingStartLevelNumber);

    // The payload is captured by value because this coroutine may have ended long before the load
    // finishes.
    _sceneLoader->Load(SceneName::MenuSceneName, [this, stateData] { OnLoaded(stateData); });
}

void LoadMenuState::OnLoaded(LoadMenuStateData stateData) {
    auto& toolkit = Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance();
    // Start-up shows no interstitial; on later returns the ad is simply left out when the toolkit
    // has no ad manager.
    if (stateData.firstLaunch)
        toolkit.Initilize();
    else if (auto* ads = toolkit.adManager())
        ads->ShowInterstitialAd(Global::AdPlacement::interReturnToMenu);
    // Done once the new scene is in place, when assets that only the replaced scene used are no
    // longer needed.
    engine::Engine::Current().UnloadUnusedAssets();
    _stateMachine->Enter<MenuState>();
}

void LoadMenuState::Exit() {
    if (_loadingCurtain)
        _loadingCurtain->Hide();
}

} // namespace Infrastructure
