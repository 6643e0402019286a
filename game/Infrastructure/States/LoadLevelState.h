/*
 * The step between the menu and a level, lasting until the level scene is ready. Its pointers are
 * borrowed, not owned, and the curtain may be null.
 */
#pragma once
#include "Infrastructure/States/IState.h"
#include "engine/async/Task.h"

namespace MyServices {
class ScreensService;
class StaticDataService;
} // namespace MyServices

namespace Infrastructure {

class GameStateMachine;
class SceneLoader;
class LoadingCurtain;

class LoadLevelState : public IEnterableState, public IExitableState {
public:
    LoadLevelState(GameStateMachine* stateMachine, SceneLoader* sceneLoader, LoadingCurtain* loadingCurtain);
    void Enter() override;
    void Exit() override;

private:
    // Uses the members again after its wait, so the state object must outlive the coroutine.
    engine::Task EnterAsync();

    GameStateMachine* _stateMachine;
    SceneLoader* _sceneLoader;
    MyServices::ScreensService* _screensService;
    MyServices::StaticDataService* _staticDataService;
    LoadingCurtain* _loadingCurtain;
};

} // namespace Infrastructure
