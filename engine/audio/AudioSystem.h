#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class AudioListener;
class NullAudioBackend;

// The engine's sound: one mixer, the clip library and the backend the mix goes to. It starts with the
// null backend (headless); the windowed app hands it the SDL one with UseBackend.
class AudioSystem : public EngineSystem {
public:
    static AudioSystem& Of(Engine& engine) { return engine.GetOrAddSystem<AudioSystem>(); }

    AudioSystem();
    ~AudioSystem() override;

    // Plays through `backend` from now on. A backend that cannot open its device is dropped with a
    // warning and the null backend takes over, so the game runs on without sound. Returns whether
    // `backend` is in use.
    bool UseBackend(std::unique_ptr<AudioBackend> backend);
    // Goes back to the null backend (a windowed run ended) without a word in the log.
    void UseSilence();
    AudioBackend& Backend() { return *_backend; }
    // The null backend when it is the one in use (headless runs and tests read its play log).
    NullAudioBackend* NullBackend();

    Mixer& GetMixer() { return _mixer; }
    ClipLibrary& Clips() { return _clips; }

    void SetMasterVolume(float volume) { _mixer.SetMasterVolume(volume); }
    float MasterVolume() const { return _mixer.MasterVolume(); }
    // Holds every sound (the application went to the background).
    void SetPaused(bool paused) { _mixer.SetPaused(paused); }
    bool Paused() const { return _mixer.Paused(); }

    // The listener positioned sources are heard from: the last one enabled (the main camera's).
    AudioListener* Listener() const;

    SystemOrder Order() const override { return SystemOrder::Audio; }
    void PreUpdate() override;
    void Audio() override;

    // For AudioSource and AudioListener.
    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    void Register(AudioListener* listener);
    void Unregister(AudioListener* listener);
    void ReportPlay(const PlayRecord& play);

private:
    // Declared before the backend, which reads from it until it is closed.
    Mixer _mixer;
    ClipLibrary _clips;
    std::unique_ptr<AudioBackend> _backend;
    std::vector<AudioSource*> _sources;
    std::vector<AudioListener*> _listeners;
    bool _warnedListeners = false;
};

} // namespace engine
