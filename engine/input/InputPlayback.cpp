#include "engine/input/InputPlayback.h"

#include "engine/core/Engine.h"

namespace engine {

InputPlayback::InputPlayback(const InputRecording& recording) : _recording(recording) {}

InputPlayback& InputPlayback::Attach(Engine& engine, const InputRecording& recording) {
    Input& input = Input::Of(engine);
    auto& playback =
        static_cast<InputPlayback&>(input.AddBackend(std::make_unique<InputPlayback>(recording)));
    input.SetSoleBackend(&playback);
    return playback;
}

InputPlayback::FrameStart InputPlayback::BeforeFrame(int64_t frame) {
    _frame = frame;
    FrameStart start;
    const auto& entries = _recording.entries;
    using Kind = InputRecording::Entry::Kind;
    // Entries of earlier frames that were never reached (none in a well-formed recording) are passed by.
    while (_next < entries.size() && entries[_next].frame < frame)
        ++_next;
    for (size_t i = _next; i < entries.size() && entries[i].frame == frame; ++i) {
        const auto& entry = entries[i];
        if (entry.kind == Kind::Step) {
            _step = entry.step;
        } else if (entry.kind == Kind::Screen) {
            _width = entry.width;
            _height = entry.height;
        } else if (entry.kind == Kind::Pause) {
            start.pauses.push_back(entry.paused);
        }
    }
    start.step = _step;
    start.width = _width;
    start.height = _height;
    return start;
}

void InputPlayback::Poll(Input& input) {
    // The frame number the engine is running now: BeforeFrame may not have been called by a caller that
    // keeps its own time (a test stepping the engine by hand).
    const Engine* engine = Engine::CurrentOrNull();
    const int64_t frame = engine ? engine->time().frameCount : _frame;
    const auto& entries = _recording.entries;
    while (_next < entries.size() && entries[_next].frame < frame)
        ++_next;
    while (_next < entries.size() && entries[_next].frame == frame) {
        if (entries[_next].kind == InputRecording::Entry::Kind::Event)
            input.Push(entries[_next].event);
        ++_next;
    }
}

} // namespace engine
