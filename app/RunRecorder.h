#pragma once
#include "RunFacts.h"
#include "engine/input/InputRecorder.h"

#include <string>

namespace engine {
class Engine;
}

namespace app {

// Records a run of the game (--record FILE): notes its setup, the content and build it runs on and the
// data folder it starts from, then writes down every frame's input, step, screen and pauses as the
// engine takes them, and at the end what the run ended with (the save), so a replay can tell whether it
// came out the same.
class RunRecorder {
public:
    // Before the game starts (the data folder is still as the run finds it). False with the reason when
    // the recording cannot be made; the run should not start then.
    bool Start(const std::string& path, const RunSetup& setup, engine::Engine& engine, std::string& error);
    bool Recording() const { return _recorder.IsOpen(); }
    const std::string& Path() const { return _recorder.Path(); }

    // Just before each frame runs, with the time it will step.
    void BeforeFrame(engine::Engine& engine, float step);
    void OnApplicationPause(engine::Engine& engine, bool paused);
    // After the run ended and the game saved for the last time.
    void Finish(engine::Engine& engine);

private:
    engine::InputRecorder _recorder;
};

} // namespace app
