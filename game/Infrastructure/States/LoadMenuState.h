/*
 * The state that loads the menu scene, with a payload that tells the start-up load from a return
 * out of a level. EnterAsync does the work up to the load request, and OnLoaded finishes it when
 * the scene is there.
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

struct LoadMenuStateData {
    // True only for the load that follows start-up.
    bool firstLaunch = false;
};

class LoadMenuState : public IPayloadedEnterableState<LoadMenuStateData>, public IExitableState {
public:
    LoadMenuState(GameStateMachine* stateMachine, SceneLoader* sceneLoader, LoadingCurtain* loadingCurtain);
    void Enter(LoadMenuStateData stateData) override;
    void Exit() override;

private:
    // Takes the payload by value, as it is still needed after the wait.
    engine::Task EnterAsync(LoadMenuStateData stateData);
    void OnLoaded(LoadMenuStateData stateData);

    GameStateMachine* _stateMachine;
    SceneLoader* _sceneLoader;
    MyServices::ScreensService* _screensService;
    MyServices::StaticDataService* _staticDataService;
    LoadingCurtain* _loadingCurtain;
};

} // namespace Infrastructure
