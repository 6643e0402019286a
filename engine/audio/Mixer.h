#pragma once
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

using VoiceId = uint64_t;

// What every voice of one sound source shares, and follows live: a source's volume, pitch and mute
// change its one-shots that are still sounding as well.
struct VoiceGroup {
    float volume = 1.f;
    // Playback rate: 2 plays twice as fast (an octave up), 0 holds the voice where it is.
    float pitch = 1.f;
    // -1 left .. 1 right; 0 plays both sides at full level.
    float pan = 0.f;
    // Distance fade of a positioned source (1 = none).
    float attenuation = 1.f;
    bool muted = false;
    // The bus the group's voices are summed through (0 = the main bus; see Mixer::SetBusVolume).
    int bus = 0;
};

// Sums the playing voices into interleaved stereo float frames. The sound device pulls Render from its
// own thread while the game changes voices from the main thread, so every call takes the mixer's lock;
// each holds it only briefly.
class Mixer {
public:
    static constexpr int kChannels = 2;
    // More voices than this steal the oldest one that does not loop.
    static constexpr int kMaxVoices = 64;
    // Gain changes glide over this many frames so a mute or a fade step never clicks.
    static constexpr int kGainRampFrames = 64;
    // Buses a group can be routed through, each with a volume of its own under the master volume, so
    // a whole category of sounds (effects, music) follows one slider, voices already sounding included.
    static constexpr int kBuses = 4;

    explicit Mixer(int sampleRate = 44100);

    int SampleRate() const;
    // The device decides its rate; clips of any rate are resampled to it.
    void SetSampleRate(int sampleRate);
    void SetMasterVolume(float volume);
    float MasterVolume() const;
    // 0..1; an unknown bus is ignored (reads as 1).
    void SetBusVolume(int bus, float volume);
    float BusVolume(int bus) const;
    // A paused mixer renders silence and holds every voice where it is.
    void SetPaused(bool paused);
    bool Paused() const;
    // Holds the voices of one bus where they are (the game's own pause), fading them out over a few
    // frames rather than cutting them; they fade back in from the same place when the bus is let go.
    // Sounds started meanwhile wait too. An unknown bus is ignored.
    void SetBusPaused(int bus, bool paused);
    bool BusPaused(int bus) const;

    int CreateGroup();
    void SetGroup(int group, const VoiceGroup& settings);
    // Stops the group's voices and forgets it.
    void RemoveGroup(int group);

    // Starts `clip` in `group` at `startSeconds`; `scale` multiplies the group's volume for this voice
    // alone. Returns 0 when there is nothing to play.
    VoiceId Play(int group, const ClipRef& clip, float scale = 1.f, bool loop = false,
                 double startSeconds = 0.0);
    void Stop(VoiceId voice);
    void StopGroup(int group);
    void SetLoop(VoiceId voice, bool loop);
    void SetVoicePaused(VoiceId voice, bool paused);
    bool IsPlaying(VoiceId voice) const;
    // Seconds into the clip, or 0 when the voice has ended.
    double Position(VoiceId voice) const;
    void Seek(VoiceId voice, double seconds);
    int ActiveVoices() const;
    int ActiveVoices(int group) const;

    // Whether a backend renders the mix (a sound device, a capture). Until one does, clips made on demand
    // need only their length, so their samples are left unmade; from then on each is made as it is
    // played, on the caller's thread, so the device's thread never waits for one. Turning it on makes the
    // clips of the voices already sounding.
    void SetRendering(bool rendering);
    bool Rendering() const { return _rendering.load(std::memory_order_relaxed); }

    // Overwrites `out` (frames * 2 floats) with the mix, kept inside -1..1, and moves the voices on.
    void Render(float* out, int frames);
    // Moves the voices on by `frames` without producing sound (headless runs).
    void Advance(int frames);

private:
    struct Voice {
        VoiceId id = 0;
        int group = 0;
        ClipRef clip;
        double position = 0.0; // in clip frames
        float scale = 1.f;
        bool loop = false;
        bool paused = false;
        bool done = false;
        float gainL = 0.f, gainR = 0.f; // gains reached at the end of the last render
        bool fresh = true;              // first render: start at the target gains
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    double Rate(const Voice& v, const VoiceGroup& g) const;
    void Targets(const Voice& v, const VoiceGroup& g, float& left, float& right) const;
    bool Held(const VoiceGroup& g) const;
    // Moves a voice on by `step` clip frames; returns false when it ended.
    static bool Step(Voice& v, double step);
    void Prune();

    mutable std::mutex _mutex;
    std::atomic<bool> _rendering{false};
    int _sampleRate;
    float _master = 1.f;
    float _busVolume[kBuses] = {1.f, 1.f, 1.f, 1.f};
    bool _paused = false;
    bool _busPaused[kBuses] = {false, false, false, false};
    int _nextGroup = 1;
    VoiceId _nextVoice = 1;
    std::map<int, VoiceGroup> _groups;
    std::vector<Voice> _voices;
};

} // namespace engine
