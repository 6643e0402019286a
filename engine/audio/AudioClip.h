#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A mono sound in memory: float samples in -1..1 at `sampleRate` frames per second. Clips are
// immutable once made and shared by every voice that plays them.
//
// A clip may also be made deferred: its length is known at once but its samples only when first
// needed. The engine's own sounds are made in code, and making them is most of what a headless run
// would spend on sound, where the mixer only counts frames to know when each sound ends.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    // The samples of a clip made whole. A deferred clip keeps its own: read them through Samples().
    std::vector<float> samples;

    // A clip `frames` long whose samples `make` gives on first need (once, on whichever thread asks).
    static std::shared_ptr<AudioClip> Deferred(std::string name, int sampleRate, int frames,
                                               std::function<std::vector<float>()> make);

    int Frames() const { return _deferred ? _deferred->frames : static_cast<int>(samples.size()); }
    float Length() const { return sampleRate > 0 ? static_cast<float>(Frames()) / sampleRate : 0.f; }
    // The samples, made now when the clip was deferred and nobody has asked yet. Always Frames() long.
    const std::vector<float>& Samples() const;
    // Whether Samples() would cost nothing.
    bool SamplesReady() const;

private:
    struct DeferredSamples {
        int frames = 0;
        std::function<std::vector<float>()> make;
        std::once_flag once;
        std::vector<float> samples;
        std::atomic<bool> ready{false};
    };
    // Set once when the clip is made and never reset, so Frames() may read it from any thread.
    std::unique_ptr<DeferredSamples> _deferred;
};

using ClipRef = std::shared_ptr<const AudioClip>;

} // namespace engine
