#pragma once
#include "Infrastructure/States/IState.h"

namespace Infrastructure {

class GameStateMachine;
class SceneLoader;
class AllServices;

// Registers every service in its fixed order, runs the two lifecycle passes, then hands over to
// loading the menu.
class BootstrapState : public IEnterableState {
public:
    BootstrapState(GameStateMachine* stateMachine, SceneLoader* sceneLoader, AllServices& services);
    void Enter() override;

    SceneLoader* GetSceneLoader() const { return _sceneLoader; }
    bool loaded = false;

private:
    void RegisterServices();
    void RegisterStaticData();

    GameStateMachine* _stateMachine;
    SceneLoader* _sceneLoader;
    AllServices& _services;
};

} // namespace Infrastructure
