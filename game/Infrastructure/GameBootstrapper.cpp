/*
 * Brings the game up from a scene object and keeps its top-level parts together. Awake makes the
 * scene loader and finds the curtain, and Start then builds the state machine from both and enters
 * the bootstrap state. The rest of start-up waits in a task until that state reports itself
 * loaded. The state machine pointer is null before Start and after a failed start-up, so the
 * methods that may run early test it first.
 */
#include "Infrastructure/GameBootstrapper.h"

#include "Global/GlobalVariables.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/LoadingCurtain.h"
#include "Infrastructure/SceneLoader.h"
#include "Infrastructure/States/BootstrapState.h"
#include "Infrastructure/TaskUtils.h"
#include "MyServices/SaveReadData/LocalDataService.h"
#include "MyServices/Screens/ScreensService.h"
#include "engine/core/Engine.h"

#include <exception>
#include <functional>

namespace Infrastructure {

GameBootstrapper::GameBootstrapper() = default;

GameBootstrapper::~GameBootstrapper() {
    // A newer bootstrapper may have taken the pointer in its Awake, so only the current holder
    // clears it.
    if (instance == this)
        instance = nullptr;
}

void GameBootstrapper::Awake() {
    instance = this;
    engine().time().targetFrameRate = 60;
    _sceneLoader = std::make_unique<SceneLoader>(this);
    // A curtain that is already assigned wins. Otherwise the search goes on past an object with
    // the right name but no LoadingCurtain, and the pointer stays null if none fits.
    if (!curtain)
        engine().ForEachObject([this](engine::GameObject& go) {
            if (!curtain && go.name == curtainName)
                curtain = go.GetComponent<LoadingCurtain>();
        });
}

void GameBootstrapper::Start() {
    StartAsync();
}

engine::Task GameBootstrapper::StartAsync() {
    try {
        _gameStateMachine =
            std::make_unique<GameStateMachine>(_sceneLoader.get(), curtain, AllServices::Container());
    } catch (const std::exception& e) {
        // Nothing can run without the services; the application decides how to stop.
        _startupError = e.what();
        engine::Log::Error("Start-up failed: {0}", _startupError);
        co_return;
    }
    _gameStateMachine->Enter<BootstrapState>();
    // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
    std::function<bool()> loaded = [this] { return _gameStateMachine->GetState<BootstrapState>()->loaded; };
    engine::Task bootstrapped = TaskUtils::WaitUntil(std::move(loaded), 100);
    co_await bootstrapped;
    engine().DontDestroyOnLoad(&gameObject());
    if (auto* screens = AllServices::Container().Single<MyServices::ScreensService>())
        if (engine::GameObject* root = screens->UIRoot())
            engine().DontDestroyOnLoad(root);
}

bool GameBootstrapper::StartupFinished() const {
    return _gameStateMachine && _gameStateMachine->GetState<BootstrapState>()->loaded;
}

void GameBootstrapper::Update() {
    onUpdate.Invoke();
}

void GameBootstrapper::OnDestroy() {
    if (instance == this)
        instance = nullptr;
}

void GameBootstrapper::OnApplicationPause(bool paused) {
    // Saves on the way into a pause, not on the way out. The null test has to come first because
    // the next condition reads the bootstrap state through the machine.
    if (!paused || !_gameStateMachine)
        return;
    if (!_gameStateMachine->GetState<BootstrapState>()->loaded || !Global::GlobalVariables::canSaveOnAppPause)
        return;
    AllServices::Container().Single<MyServices::LocalDataService>()->SaveDataFile(nullptr);
}

engine::RoutineHandle GameBootstrapper::StartCoroutine(engine::Routine routine) {
    return engine::StartCoroutine(*this, std::move(routine));
}

} // namespace Infrastructure
