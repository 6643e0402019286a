#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>

namespace engine {

SdlAudioBackend::~SdlAudioBackend() {
    Close();
}

bool SdlAudioBackend::Open(Mixer& mixer, std::string& error) {
    Close();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        _ownsSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = kPreferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioBackend::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The mixer renders float stereo only, so format and channels must be as asked; the rate may differ.
    _mixer = &mixer;
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (_device == 0) {
        error = SDL_GetError();
        _mixer = nullptr;
        if (_ownsSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            _ownsSubsystem = false;
        }
        return false;
    }
    mixer.SetSampleRate(have.freq);
    // Before the device starts pulling: every clip it may play has its sound made by then.
    mixer.SetRendering(true);
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlAudioBackend::Close() {
    if (_device != 0) {
        // Returns once the callback has finished, so the mixer is no longer read.
        SDL_CloseAudioDevice(_device);
        _device = 0;
        if (_mixer)
            _mixer->SetRendering(false);
    }
    _mixer = nullptr;
    if (_ownsSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _ownsSubsystem = false;
    }
}

void SdlAudioBackend::Fill(void* self, uint8_t* stream, int length) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const int frames = length / static_cast<int>(sizeof(float) * Mixer::kChannels);
    if (!backend->_mixer) {
        SDL_memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    backend->_mixer->Render(reinterpret_cast<float*>(stream), frames);
}

} // namespace engine
