/*
 * Ties the mixer, the clip library and one backend together and keeps the lists of sources and
 * listeners. Each frame PreUpdate gives the backend the real time that passed, and Audio later
 * refreshes the fade and pan of positioned sources. A backend is closed before another one is
 * opened on the same mixer. The lists hold plain pointers, so sources and listeners have to
 * unregister themselves before they are destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// The library is given the mixer so it can tell whether sound is being heard. Opening the null
// backend here lets the methods below use _backend without a null check.
AudioSystem::AudioSystem() : _clips(44100, &_mixer), _backend(std::make_unique<NullAudioBackend>()) {
    std::string unused;
    _backend->Open(_mixer, unused);
}

AudioSystem::~AudioSystem() {
    // The device thread must stop reading the mixer before either goes.
    if (_backend)
        _backend->Close();
}

bool AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend)
        return false;
    // Closed before the new one opens, so that two backends do not draw from the mixer at once.
    _backend->Close();
    std::string error;
    if (backend->Open(_mixer, error)) {
        Log::Info("Audio: playing through {0} at {1} Hz", backend->Name(), _mixer.SampleRate());
        _backend = std::move(backend);
        return true;
    }
    Log::Warning("Audio: {0} could not open a sound device ({1}); the game runs without sound",
                 backend->Name(), error.empty() ? "no reason given" : error);
    _backend = std::make_unique<NullAudioBackend>();
    _backend->Open(_mixer, error);
    return false;
}

void AudioSystem::UseSilence() {
    // A null backend already in use is kept, and its play log with it.
    if (NullBackend())
        return;
    _backend->Close();
    _backend = std::make_unique<NullAudioBackend>();
    std::string unused;
    _backend->Open(_mixer, unused);
}

NullAudioBackend* AudioSystem::NullBackend() {
    return dynamic_cast<NullAudioBackend*>(_backend.get());
}

AudioListener* AudioSystem::Listener() const {
    return _listeners.empty() ? nullptr : _listeners.back();
}

void AudioSystem::PreUpdate() {
    _backend->Tick(Engine::Current().time().unscaledDeltaTime);
}

void AudioSystem::Audio() {
    // After the frame's movement and destruction: positioned sources follow where things ended up.
    const AudioListener* listener = Listener();
    // Plain sources can be skipped because SetSpatialBlend has already put their fade and pan back
    // to neutral.
    for (AudioSource* source : _sources)
        if (source->SpatialBlend() > 0.f)
            source->UpdateSpatial(listener);
}

// A source is listed once however often it registers, so one Unregister and one update per frame
// are enough.
void AudioSystem::Register(AudioSource* source) {
    if (std::find(_sources.begin(), _sources.end(), source) == _sources.end())
        _sources.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(_sources, source);
}

void AudioSystem::Register(AudioListener* listener) {
    // Erasing first moves a listener that is enabled again to the back, where Listener picks it;
    // it also prevents duplicates.
    std::erase(_listeners, listener);
    _listeners.push_back(listener);
    if (_listeners.size() > 1 && !_warnedListeners) {
        _warnedListeners = true;
        Log::Warning("Audio: {0} audio listeners are enabled; sound is heard from the one on '{1}'",
                     _listeners.size(), listener->gameObject().name);
    }
}

void AudioSystem::Unregister(AudioListener* listener) {
    std::erase(_listeners, listener);
}

void AudioSystem::ReportPlay(const PlayRecord& play) {
    _backend->OnPlay(play);
}

} // namespace engine
