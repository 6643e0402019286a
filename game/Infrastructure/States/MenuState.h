/*
 * The state while the menu is open; the menu scene must be loaded before Enter, and Exit has
 * nothing to undo.
 */
#pragma once
#include "Infrastructure/States/IState.h"

namespace Infrastructure {

class GameStateMachine;

class MenuState : public IEnterableState, public IExitableState {
public:
    explicit MenuState(GameStateMachine* stateMachine) : _stateMachine(stateMachine) {}
    void Enter() override;
    void Exit() override {}

private:
    GameStateMachine* _stateMachine;
};

} // namespace Infrastructure
