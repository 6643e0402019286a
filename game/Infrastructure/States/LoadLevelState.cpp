/*
 * Takes the game from the menu into a level: settles the menu's tutorials, shows the curtain,
 * waits, closes the screens, then loads the scene of the current variant. The load's callback
 * enters LevelState, and Exit hides the curtain. The work is a coroutine, so Enter does not wait
 * for the scene, and the state stays in use until the callback has run.
 */
#include "Infrastructure/States/LoadLevelState.h"

#include "Global/GlobalVariables.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/LoadingCurtain.h"
#include "Infrastructure/SceneLoader.h"
#include "Infrastructure/SceneName.h"
#include "Infrastructure/States/LevelState.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialsService.h"

#include <fmt/format.h>

namespace Infrastructure {

LoadLevelState::LoadLevelState(GameStateMachine* stateMachine, SceneLoader* sceneLoader,
                               LoadingCurtain* loadingCurtain)
    : _stateMachine(stateMachine), _sceneLoader(sceneLoader), _loadingCurtain(loadingCurtain) {
    _screensService = AllServices::Container().Single<MyServices::ScreensService>();
    _staticDataService = AllServices::Container().Single<MyServices::StaticDataService>();
}

void LoadLevelState::Enter() {
    EnterAsync();
}

engine::Task LoadLevelState::EnterAsync() {
    engine::Log::Info("Entering LoadLevelState (variant {0})", Global::GlobalVariables::currentLevelVariant);
    auto* tutorials = AllServices::Container().Single<MyServices::TutorialsService>();
    // Starting an operation is what the first tutorial's step asks for. Any other menu tutorial has
    // not been done: it goes with the menu and is begun afresh the next time the menu opens.
    if (tutorials->IsStepAndType(MyServices::TutorialType::StartGame, 0))
        tutorials->MoveToNextStep(false);
    tutorials->AbandonTutorial();
    if (_loadingCurtain)
        _loadingCurtain->Show(false, nullptr);
    // Gives the curtain time to come up, so that the screens close behind it and not in plain
    // view.
    co_await engine::Delay{200};
    _screensService->CloseAll();
    // Variant 3 gives "Level 3", which has to match the name of a registered scene.
    const std::string scene =
        fmt::format("{0} {1}", SceneName::LevelSceneName, Global::GlobalVariables::currentLevelVariant);
    // The callback runs after the screens service has updated its roots for the new scene and
    // before SceneChanged is raised.
    _sceneLoader->Load(scene, [this] { _stateMachine->Enter<LevelState>(); });
}

void LoadLevelState::Exit() {
    if (_loadingCurtain)
        _loadingCurtain->Hide();
}

} // namespace Infrastructure
