/*
 * Builds the game's five states up front and files each under its type, so that entering one later
 * is a lookup and not a construction. No state is entered here; the owner does that once the
 * constructor has returned.
 */
#include "Infrastructure/GameStateMachine.h"

#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/BootstrapState.h"
#include "Infrastructure/States/LevelState.h"
#include "Infrastructure/States/LoadLevelState.h"
#include "Infrastructure/States/LoadMenuState.h"
#include "Infrastructure/States/MenuState.h"

namespace Infrastructure {

// A std::exception from a state's constructor passes through to the bootstrapper, which then keeps
// no machine and records the message.
GameStateMachine::GameStateMachine(SceneLoader* sceneLoader, LoadingCurtain* loadingCurtain,
                                   AllServices& services) {
    // The order matters: the later states fetch services in their constructors.
    Add(std::make_unique<BootstrapState>(this, sceneLoader, services));
    Add(std::make_unique<LoadLevelState>(this, sceneLoader, loadingCurtain));
    Add(std::make_unique<LevelState>());
    Add(std::make_unique<MenuState>(this));
    Add(std::make_unique<LoadMenuState>(this, sceneLoader, loadingCurtain));
}

GameStateMachine::~GameStateMachine() = default;

} // namespace Infrastructure
