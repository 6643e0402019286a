#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A mono sound in memory: float samples in -1..1 at `sampleRate` frames per second. Clips are
// immutable once made and shared by every voice that plays them.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    int Frames() const { return static_cast<int>(samples.size()); }
    float Length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f; }
};

using ClipRef = std::shared_ptr<const AudioClip>;

} // namespace engine
