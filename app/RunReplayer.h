#pragma once
#include "RunFacts.h"
#include "engine/input/InputPlayback.h"
#include "engine/input/InputRecording.h"

#include <string>

namespace engine {
class Engine;
}

namespace app {

// Plays a recorded run back (--replay FILE), headless or in a window: the recording's setup, starting
// data folder and calendar, and then frame by frame its input, steps, screen and pauses, whatever the
// wall clock, the window or the mouse do meanwhile. At the end it compares what the replay ended with
// against what the recorded run did and says whether they match.
//
// A recording made on other content or by another build is played all the same, after a warning: it
// may still come out the same, and the comparison at the end tells. A file that is not a sound
// recording is refused.
class RunReplayer {
public:
    // After a recorded run that crashed (no end in the file), the replay goes on this long past its
    // last recorded frame, so the crash can happen again in front of the viewer.
    static constexpr int64_t kFramesPastACutOffRun = 600;

    // Reads and checks the file; false with the reason (the line and what is wrong) when it is refused.
    // Differences from this build and content are logged as warnings.
    bool Load(const std::string& path, std::string& error);
    const RunSetup& Setup() const { return _setup; }
    const engine::InputRecording& Recording() const { return _recording; }
    // Whether the content or build differs from the recorded run's.
    bool Mismatched() const { return _mismatched; }
    // The screen the run started with, in pixels (0 when unknown).
    int Width() const;
    int Height() const;

    // Puts the recording's starting files into `folder`, which must be empty or missing.
    bool PrepareDataFolder(const std::string& folder, std::string& error) const;
    // Takes over the engine's input and calendar for the replay. Before the game starts.
    void Attach(engine::Engine& engine);

    // Just before each frame runs: sends the recorded pauses, sets the recorded screen and returns the
    // time the frame steps.
    float BeforeFrame(engine::Engine& engine);
    // The replay has played every frame the recorded run had.
    bool Done(const engine::Engine& engine) const { return engine.time().frameCount >= LastFrame(); }
    int64_t LastFrame() const;

    // When the replay has played its last frame, before the game quits: the pauses the recorded run sent
    // after its last frame (a window minimised before it was closed).
    void BeforeQuit(engine::Engine& engine);
    // After the replay ended and the game saved for the last time: compares with the recording and logs
    // the outcome. False when the replay came out differently.
    bool Finish(engine::Engine& engine);

private:
    engine::InputRecording _recording;
    RunSetup _setup;
    bool _mismatched = false;
    bool _hasUtcOffset = false;
    int64_t _utcOffset = 0;
    engine::InputPlayback* _playback = nullptr;
    std::string _path;
};

} // namespace app
