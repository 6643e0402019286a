/*
 * Makes the samples of a deferred clip on first request and hands out those of a whole clip
 * directly. Deferred stores the announced length and the maker; Samples runs the maker once, on
 * whichever thread asks first, while others asking at that moment wait for it. SamplesReady tells
 * without waiting whether that has happened.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int sampleRate, int frames,
                                               std::function<std::vector<float>()> make) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->_deferred = std::make_unique<DeferredSamples>();
    clip->_deferred->frames = std::max(frames, 0);
    clip->_deferred->make = std::move(make);
    return clip;
}

const std::vector<float>& AudioClip::Samples() const {
    if (!_deferred)
        return samples;
    DeferredSamples& d = *_deferred;
    std::call_once(d.once, [&d, this] {
        d.samples = d.make ? d.make() : std::vector<float>();
        // Lets go of whatever the maker captured; once this block has completed it is not run
        // again.
        d.make = nullptr;
        // The mixer has been counting on the announced length; it must hold whatever was made.
        if (static_cast<int>(d.samples.size()) != d.frames) {
            Log::Error("Audio: the sound clip '{0}' came out {1} frames long instead of {2}", name,
                       d.samples.size(), d.frames);
            d.samples.resize(static_cast<size_t>(d.frames), 0.f);
        }
        // Pairs with the acquire load in SamplesReady, so a thread that reads true also sees the
        // finished samples.
        d.ready.store(true, std::memory_order_release);
    });
    return d.samples;
}

bool AudioClip::SamplesReady() const {
    return !_deferred || _deferred->ready.load(std::memory_order_acquire);
}

} // namespace engine
