#pragma once
#include "engine/audio/AudioBackend.h"

#include <cstdint>

namespace engine {

// Plays the mix through the default sound device. SDL calls back from its own audio thread for more
// samples; the mixer's lock keeps that safe while the game changes voices.
class SdlAudioBackend : public AudioBackend {
public:
    // The rate and buffer the device is asked for; SDL may give another rate, which the mixer follows.
    static constexpr int kPreferredRate = 48000;
    static constexpr int kBufferFrames = 1024;

    ~SdlAudioBackend() override;
    std::string Name() const override { return "SDL2 audio"; }
    bool Open(Mixer& mixer, std::string& error) override;
    void Close() override;

private:
    static void Fill(void* self, uint8_t* stream, int length);

    Mixer* _mixer = nullptr;
    uint32_t _device = 0;
    bool _ownsSubsystem = false;
};

} // namespace engine
