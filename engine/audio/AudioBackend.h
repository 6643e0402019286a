#pragma once
#include "engine/audio/Mixer.h"

#include <string>

namespace engine {

// One sound the game started, as a headless run reports what would have been heard.
struct PlayRecord {
    std::string clip;
    // The source's volume times the one-shot's scale.
    float volume = 1.f;
    float pitch = 1.f;
    bool oneShot = false;
    bool loop = false;
    bool muted = false;
    // Name of the object the source sits on.
    std::string source;
    // Engine clock (unscaled seconds) when it started.
    double time = 0.0;
};

// Where the mix goes: a sound device, or nowhere (null) in headless runs and when no device opens.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string Name() const = 0;
    // Starts taking sound from `mixer` (and may set its sample rate). On failure returns false and says
    // why in `error`.
    virtual bool Open(Mixer& mixer, std::string& error) = 0;
    virtual void Close() = 0;
    // Once per frame with the frame's real duration: a device keeps its own clock, the null backend
    // moves the mixer on here.
    virtual void Tick(float unscaledDelta) {}
    // Every sound the game starts.
    virtual void OnPlay(const PlayRecord& play) {}
};

} // namespace engine
