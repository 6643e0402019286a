#pragma once
#include "engine/input/InputRecording.h"

#include <cstddef>
#include <vector>

namespace engine {

class Engine;

// Plays a recording back through the engine's input: while attached it is the only backend the input
// hears, and each frame it hands over exactly the events that arrived in that frame of the recorded run.
// The frame's time step, screen and application pauses come from it too (BeforeFrame), so the run
// repeats frame for frame whatever the wall clock or the window does meanwhile.
class InputPlayback : public InputBackend {
public:
    explicit InputPlayback(const InputRecording& recording);

    // Adds itself to the engine's input as its sole backend; the input owns it from then on.
    static InputPlayback& Attach(Engine& engine, const InputRecording& recording);

    struct FrameStart {
        // The unscaled time the frame steps.
        float step = 1.f / 60.f;
        // The screen in pixels; 0 when the recording never said.
        int width = 0;
        int height = 0;
        // Application pauses and resumes to send, in order, before the frame runs.
        std::vector<bool> pauses;
    };
    // What frame `frame` starts with. Call once per frame, in order, before it runs.
    FrameStart BeforeFrame(int64_t frame);

    // The frame the recorded run ended after (0 when it did not reach its end).
    int64_t EndFrame() const { return _recording.finished ? _recording.endFrame : 0; }
    // True once every recorded event has been handed over.
    bool Exhausted() const { return _next >= _recording.entries.size(); }

    void Poll(Input& input) override;

private:
    const InputRecording& _recording;
    // The next entry not yet used.
    size_t _next = 0;
    float _step = 1.f / 60.f;
    int _width = 0;
    int _height = 0;
    int64_t _frame = 0;
};

} // namespace engine
