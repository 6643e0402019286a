#pragma once
#include "Infrastructure/GameBootstrapper.h"
#include "Infrastructure/GameStateMachine.h"
#include "engine/core/Engine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace testing_support {

// A whole game on the headless engine: its own temporary data folder, the shipped content, a fixed
// 60 Hz step on the virtual clock. Tests drive it frame by frame and look at the scene, the log and
// the save file.
class GameHarness {
public:
    GameHarness();
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    engine::Engine& Engine() { return *_engine; }
    const std::string& DataDir() const { return _dataDir; }
    std::string SavePath() const;
    std::optional<std::string> ReadSave() const;

    // Registers the game with the engine and loads the "Initial" scene.
    bool Boot();
    void StepFrames(int frames);
    void Step(float seconds);
    // Steps until `done` holds or `maxSeconds` of clock have passed; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds);

    Infrastructure::GameStateMachine* StateMachine() const;
    template <class TState> bool InState() const {
        auto* machine = StateMachine();
        return machine && dynamic_cast<TState*>(machine->ActiveState()) != nullptr;
    }
    template <class TState> bool StepUntilState(float maxSeconds) {
        return StepUntil([this] { return InState<TState>(); }, maxSeconds);
    }

    // Ends this engine (as quitting the game would, without the pause save) and starts a fresh one on
    // the same data folder, like launching the game again.
    void Restart();

private:
    void ResetProcessState();
    std::string _dataDir;
    std::unique_ptr<engine::Engine> _engine;
};

} // namespace testing_support
