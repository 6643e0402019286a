/*
 * Writes a run's input to a file as lines of text built by InputRecording. Open comes first, since
 * nothing is written without a file; Attach then hooks the input's observer for events, while the
 * caller reports steps, screen sizes and pauses through BeforeFrame and RecordPause. Finish adds
 * the end, and Close alone leaves it out. All output passes through Write and Flush, which share
 * _healthy: the first failure clears it and later writes do nothing until the next Open.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <bit>
#include <cerrno>
#include <cstring>

namespace engine {

InputRecorder::~InputRecorder() {
    // The observer holds this pointer, so it has to be removed before the recorder is gone.
    Detach();
    Close();
}

bool InputRecorder::Open(const std::string& path, const std::string& headerText, std::string& error) {
    Close();
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    _path = path;
    _healthy = true;
    // Forgetting the step makes the first BeforeFrame write one, whatever an earlier recording
    // ended with.
    _haveStep = false;
    _width = _height = 0;
    Write(headerText);
    // stdio may buffer the header, so a write error might not show until the flush.
    Flush();
    if (!_healthy) {
        error = "cannot write '" + path + "'";
        Close();
        return false;
    }
    return true;
}

void InputRecorder::Attach(Engine& engine) {
    Detach();
    _engine = &engine;
    Input::Of(engine).SetObserver([this](int64_t frame, const std::vector<InputEvent>& arrived) {
        // The observer runs every frame; quiet frames cost neither a line nor a flush.
        if (arrived.empty())
            return;
        InputRecording::Entry entry;
        entry.kind = InputRecording::Entry::Kind::Event;
        entry.frame = frame;
        for (const InputEvent& e : arrived) {
            entry.event = e;
            Write(InputRecording::EntryLine(entry));
        }
        Flush();
    });
}

void InputRecorder::Detach() {
    if (_engine)
        if (Input* input = _engine->GetSystem<Input>())
            input->SetObserver(nullptr);
    _engine = nullptr;
}

void InputRecorder::BeforeFrame(int64_t frame, float step, int width, int height) {
    if (!_file)
        return;
    InputRecording::Entry entry;
    entry.frame = frame;
    // Compared by bits: the replay must step by exactly this float.
    if (!_haveStep || std::bit_cast<uint32_t>(step) != std::bit_cast<uint32_t>(_step)) {
        _haveStep = true;
        _step = step;
        entry.kind = InputRecording::Entry::Kind::Step;
        entry.step = step;
        // Not flushed here: the line may stay in the stdio buffer until events, a pause or a
        // progress mark flush it.
        Write(InputRecording::EntryLine(entry));
    }
    if (width != _width || height != _height) {
        _width = width;
        _height = height;
        entry.kind = InputRecording::Entry::Kind::Screen;
        entry.width = width;
        entry.height = height;
        Write(InputRecording::EntryLine(entry));
    }
    // Once a second the file learns how far the run got, and what is written so far goes out: a run that
    // crashes leaves the frame it reached give or take a second (a windowed run writes a step every frame).
    if (frame % kProgressFrames == 0) {
        entry.kind = InputRecording::Entry::Kind::Progress;
        Write(InputRecording::EntryLine(entry));
        Flush();
    }
}

void InputRecorder::RecordPause(int64_t frame, bool paused) {
    InputRecording::Entry entry;
    entry.kind = InputRecording::Entry::Kind::Pause;
    entry.frame = frame;
    entry.paused = paused;
    Write(InputRecording::EntryLine(entry));
    Flush();
}

void InputRecorder::Finish(int64_t endFrame,
                           const std::vector<std::pair<std::string, std::string>>& results) {
    // Stops listening first, so no event can be written after the end.
    Detach();
    Write(InputRecording::EndText(endFrame, results));
    Close();
}

void InputRecorder::Close() {
    if (!_file)
        return;
    Flush();
    // fclose comes first in the condition so that it runs even after a failed write; only the
    // message depends on _healthy.
    if (std::fclose(_file) != 0 && _healthy) {
        _healthy = false;
        Log::Error("Recording: cannot finish '{0}': {1}", _path, std::strerror(errno));
    }
    _file = nullptr;
}

void InputRecorder::Write(const std::string& text) {
    if (!_file || !_healthy)
        return;
    if (std::fwrite(text.data(), 1, text.size(), _file) != text.size()) {
        _healthy = false;
        Log::Error("Recording: cannot write '{0}': {1}; the recording stops here", _path,
                   std::strerror(errno));
    }
}

void InputRecorder::Flush() {
    if (_file && _healthy && std::fflush(_file) != 0) {
        _healthy = false;
        Log::Error("Recording: cannot write '{0}': {1}; the recording stops here", _path,
                   std::strerror(errno));
    }
}

} // namespace engine
