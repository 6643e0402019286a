#pragma once
#include "engine/audio/AudioBackend.h"

#include <deque>
#include <string_view>
#include <vector>

namespace engine {

// No device: the mixer moves on with the engine clock, so sources stop, loop and report IsPlaying as
// they would with sound, and every play is logged for tests, bots and headless runs.
class NullAudioBackend : public AudioBackend {
public:
    // The log keeps the latest plays only, so a long headless run does not grow without bound.
    static constexpr size_t kMaxPlays = 4096;
    // Captured sound is capped at this many seconds.
    static constexpr double kMaxCaptureSeconds = 60.0;

    std::string Name() const override { return "null"; }
    bool Open(Mixer& mixer, std::string& error) override;
    void Close() override;
    void Tick(float unscaledDelta) override;
    void OnPlay(const PlayRecord& play) override;

    const std::deque<PlayRecord>& Plays() const { return _plays; }
    int CountPlays(std::string_view clip) const;
    void ClearPlays() { _plays.clear(); }
    // Seconds of sound time that have passed.
    double Time() const { return _time; }

    // Keeps the rendered mix (interleaved stereo) instead of only moving the voices on.
    void SetCapture(bool capture);
    const std::vector<float>& Captured() const { return _captured; }
    void ClearCaptured() { _captured.clear(); }

private:
    Mixer* _mixer = nullptr;
    double _time = 0.0;
    double _pendingFrames = 0.0;
    std::deque<PlayRecord> _plays;
    bool _capture = false;
    std::vector<float> _captured;
    std::vector<float> _scratch;
};

} // namespace engine
