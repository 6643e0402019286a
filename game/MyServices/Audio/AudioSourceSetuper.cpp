/*
 * Collects the audio sources on its own object and starts them together, depending on the stored
 * sound-effects mute.
 */
#include "MyServices/Audio/AudioSourceSetuper.h"

#include "Infrastructure/AllServices.h"
#include "MyServices/Audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace MyServices {

void AudioSourceSetuper::Awake() {
    _audioSources = gameObject().GetComponents<engine::AudioSource>();
    _audioService = Infrastructure::AllServices::Container().Single<AudioService>();
    // Without an audio service no mute flag can be read, and the sources play.
    if (_audioService && _audioService->IsSoundTypeMuted(SoundType::SFX))
        return;
    for (engine::AudioSource* source : _audioSources)
        source->Play();
}

} // namespace MyServices
