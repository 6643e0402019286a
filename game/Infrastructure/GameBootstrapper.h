#pragma once
#include "Infrastructure/ICoroutineRunner.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"

#include <memory>
#include <string>

namespace Infrastructure {

class GameStateMachine;
class SceneLoader;
class LoadingCurtain;

// The object in the "Initial" scene that starts the game, offers the per-frame event to services, runs
// their routines and saves the player's data when the application is paused. It survives every scene
// change.
class GameBootstrapper : public engine::Component, public ICoroutineRunner {
public:
    static inline GameBootstrapper* instance = nullptr;

    GameBootstrapper();
    ~GameBootstrapper() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    engine::RoutineHandle StartCoroutine(engine::Routine routine) override;

    GameStateMachine* GetGameStateMachine() const { return _gameStateMachine.get(); }
    SceneLoader* GetSceneLoader() const { return _sceneLoader.get(); }

    // Set in the scene: the curtain object of the same scene, by name.
    LoadingCurtain* curtain = nullptr;
    std::string curtainName = "LoadingCurtain";
    engine::Event<> onUpdate;

    // Start-up failed (for example a broken configuration); the message says why.
    bool StartupFailed() const { return !_startupError.empty(); }
    const std::string& StartupError() const { return _startupError; }
    bool StartupFinished() const;

private:
    engine::Task StartAsync();

    std::unique_ptr<GameStateMachine> _gameStateMachine;
    std::unique_ptr<SceneLoader> _sceneLoader;
    std::string _startupError;
};

} // namespace Infrastructure
