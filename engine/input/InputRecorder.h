#pragma once
#include "engine/input/InputRecording.h"

#include <cstdio>
#include <string>

namespace engine {

class Engine;

// Writes a run's input to a recording file as the run goes: the header first, then every frame's
// arrived events (heard at the engine's input, where the window's, the tests' and the bot's input all
// pass), its time step, screen size and application pauses. Each frame with something new is flushed, so
// a run that crashes leaves its input up to the frame before the crash.
class InputRecorder {
public:
    static constexpr int64_t kProgressFrames = 60;

    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Creates (or replaces) the file and writes the header. False with the reason when it cannot.
    bool Open(const std::string& path, const std::string& headerText, std::string& error);
    bool IsOpen() const { return _file != nullptr; }
    const std::string& Path() const { return _path; }

    // Listens to the engine's input until Detach (or the recorder goes).
    void Attach(Engine& engine);
    void Detach();

    // Before frame `frame` runs: the step it will take and the screen it will see. Written only when
    // they differ from the previous frame's.
    void BeforeFrame(int64_t frame, float step, int width, int height);
    // The application pauses or resumes before frame `frame` runs.
    void RecordPause(int64_t frame, bool paused);
    // The run ended after `endFrame`: writes the end and what the run ended with, and closes the file.
    void Finish(int64_t endFrame, const std::vector<std::pair<std::string, std::string>>& results);
    // Closes the file without an end, as a run that stopped early leaves it.
    void Close();

    // False once a write failed (a full disk): the recording stops there and says so once.
    bool Healthy() const { return _healthy; }

private:
    void Write(const std::string& text);
    void Flush();

    std::FILE* _file = nullptr;
    std::string _path;
    Engine* _engine = nullptr;
    bool _healthy = true;
    bool _haveStep = false;
    float _step = 0.f;
    int _width = 0;
    int _height = 0;
};

} // namespace engine
