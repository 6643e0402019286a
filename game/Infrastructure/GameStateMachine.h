#pragma once
#include "Infrastructure/States/IState.h"

#include <map>
#include <memory>
#include <typeindex>

namespace Infrastructure {

class AllServices;
class SceneLoader;
class LoadingCurtain;

// The game's top-level states: bootstrap, menu loading, menu, level loading, level.
class GameStateMachine {
public:
    // Builds every state; the bootstrap state's constructor registers and starts all services, so the
    // later states can fetch them in theirs.
    GameStateMachine(SceneLoader* sceneLoader, LoadingCurtain* loadingCurtain, AllServices& services);
    ~GameStateMachine();

    template <class TState> void Enter() { ChangeState<TState>()->Enter(); }
    template <class TState, class TPayload> void Enter(TPayload payload) {
        ChangeState<TState>()->Enter(std::move(payload));
    }
    template <class TState> TState* GetState() const {
        return dynamic_cast<TState*>(_states.at(std::type_index(typeid(TState))).get());
    }
    IState* ActiveState() const { return _activeState; }

private:
    template <class TState> TState* ChangeState() {
        if (auto* exitable = dynamic_cast<IExitableState*>(_activeState))
            exitable->Exit();
        TState* state = GetState<TState>();
        _activeState = state;
        return state;
    }
    template <class TState> void Add(std::unique_ptr<TState> state) {
        _states[std::type_index(typeid(TState))] = std::move(state);
    }

    std::map<std::type_index, std::unique_ptr<IState>> _states;
    IState* _activeState = nullptr;
};

} // namespace Infrastructure
