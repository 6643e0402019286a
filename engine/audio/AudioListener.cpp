/*
 * Keeps the listener registered with the audio system while it is enabled and takes it out on
 * disable or destruction.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace engine {

void AudioListener::OnEnable() {
    _system = &AudioSystem::Of(engine());
    _system->Register(this);
}

void AudioListener::OnDisable() {
    if (_system)
        _system->Unregister(this);
}

void AudioListener::OnDestroy() {
    if (_system)
        _system->Unregister(this);
}

} // namespace engine
