/*
 * Drives a Mixer from the engine's tick instead of a sound device: elapsed time becomes whole
 * frames, which are either rendered into a capped capture buffer or only advanced through. Tick
 * does nothing before Open or after Close, and the mixer is borrowed, so it must stay alive
 * between the two.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool NullAudioBackend::Open(Mixer& mixer, std::string&) {
    _mixer = &mixer;
    // Without a capture nothing is heard, so no clip needs its sound made.
    mixer.SetRendering(_capture);
    return true;
}

void NullAudioBackend::Close() {
    if (_mixer)
        _mixer->SetRendering(false);
    _mixer = nullptr;
}

void NullAudioBackend::SetCapture(bool capture) {
    _capture = capture;
    if (_mixer)
        _mixer->SetRendering(capture);
}

void NullAudioBackend::Tick(float unscaledDelta) {
    if (!_mixer || unscaledDelta <= 0.f)
        return;
    _time += unscaledDelta;
    // Whole frames only; the remainder carries over so the sound clock never drifts from the engine's.
    _pendingFrames += static_cast<double>(unscaledDelta) * _mixer->SampleRate();
    // At 44100 Hz a delta of 0.0168 s adds 740.88 frames: 740 are played now and 0.88 waits for
    // the next tick.
    const int frames = static_cast<int>(std::floor(_pendingFrames));
    _pendingFrames -= frames;
    if (frames <= 0)
        return;
    const size_t cap = static_cast<size_t>(kMaxCaptureSeconds * _mixer->SampleRate()) * Mixer::kChannels;
    if (_capture && _captured.size() < cap) {
        _scratch.resize(static_cast<size_t>(frames) * Mixer::kChannels);
        _mixer->Render(_scratch.data(), frames);
        // The whole block is rendered so the voices move the full distance, but only the samples
        // that fit under the cap are kept.
        const size_t take = std::min(_scratch.size(), cap - _captured.size());
        _captured.insert(_captured.end(), _scratch.begin(),
                         _scratch.begin() + static_cast<std::ptrdiff_t>(take));
    } else {
        _mixer->Advance(frames);
    }
}

void NullAudioBackend::OnPlay(const PlayRecord& play) {
    _plays.push_back(play);
    while (_plays.size() > kMaxPlays)
        _plays.pop_front();
}

int NullAudioBackend::CountPlays(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(_plays.begin(), _plays.end(), [clip](const PlayRecord& p) { return p.clip == clip; }));
}

} // namespace engine
