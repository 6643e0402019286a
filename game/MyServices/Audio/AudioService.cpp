/*
 * Routes game sound through two mixer buses and one audio source attached to the main camera. A
 * request passes the stored mute flag and a per-clip rate check, takes its clip, volume and pitch
 * range from the audio configuration and plays on the camera source, which is created on demand
 * and on scene changes. The looping sound takes a separate path: a routine fades a source supplied
 * by the caller, and overlapping requests share one target configuration. Services must be
 * declared before initialization, since the configuration is read through them.
 */
#include "MyServices/Audio/AudioService.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameBootstrapper.h"
#include "Infrastructure/SceneLoader.h"
#include "MyServices/Settings/PlayerSettingsService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <string>

namespace MyServices {

namespace {

// Plays `clip` on `source` once the delay has passed, if the source is still there (a scene change in
// between takes the camera and its source along).
engine::Task PlayAfter(engine::Ref<engine::AudioSource> source, std::string clip, int delayMilliseconds) {
    // PlaySound turns seconds into whole milliseconds, so 0.25 s arrives as 250; zero or less
    // plays without suspending.
    if (delayMilliseconds > 0)
        co_await engine::Delay{delayMilliseconds};
    if (engine::AudioSource* s = source.Get())
        s->PlayOneShot(clip);
}

// Clears the fade flag however the fade ends, also when its routine is stopped with its owner; a routine
// torn down after the service (end of the process) leaves the flag alone.
struct CrossFadeFlag {
    bool& flag;
    // Weak, so that a suspended fade does not keep the token alive and the destructor can tell
    // that the service has gone.
    std::weak_ptr<const void> serviceLife;
    ~CrossFadeFlag() {
        if (!serviceLife.expired())
            flag = false;
    }
};

} // namespace

AudioService::AudioService() = default;

// The listener captures this service by raw pointer, so it has to come off the loader before the
// service dies. The bootstrapper is reached through a Ref because it may already be gone by then.
AudioService::~AudioService() {
    if (auto* bootstrapper = _gameBootstrapper.Get())
        if (auto* loader = bootstrapper->GetSceneLoader())
            loader->SceneChanged.RemoveListener(_sceneChangedListener);
}

void AudioService::DeclareOtherServices() {
    _dataService = Infrastructure::AllServices::Container().Single<StaticDataService>();
    _playerSettings = Infrastructure::AllServices::Container().Single<PlayerSettingsService>();
}

void AudioService::Initialize() {
    Service::Initialize();
    _audioPackConfig = &_dataService->GetMainGameConfig()->audioPackConfig;
    _gameBootstrapper = Infrastructure::GameBootstrapper::instance;
    if (auto* bootstrapper = _gameBootstrapper.Get())
        if (auto* loader = bootstrapper->GetSceneLoader())
            _sceneChangedListener = loader->SceneChanged.AddListener([this] { CreateCameraAudioSource(); });
    if (_playerSettings)
        _playerSettings->changed.AddListener([this] { ApplyVolumes(); });
    ApplyVolumes();
}

// Everything but Music, Unknown included, goes to bus 1.
int AudioService::BusOf(SoundType type) {
    // Bus 0 stays the engine's main bus for sounds no category claims.
    return type == SoundType::Music ? 2 : 1;
}

void AudioService::ApplyVolumes() const {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    if (!_playerSettings || !current)
        return;
    engine::Mixer& mixer = engine::AudioSystem::Of(*current).GetMixer();
    for (SoundType type : {SoundType::SFX, SoundType::Music})
        mixer.SetBusVolume(BusOf(type), _playerSettings->Volume(type));
}

void AudioService::HoldGameSounds(bool hold) const {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    if (!current)
        return;
    engine::Mixer& mixer = engine::AudioSystem::Of(*current).GetMixer();
    // The main bus too: sources no category claimed are the battle's as well.
    for (int bus : {0, BusOf(SoundType::SFX), BusOf(SoundType::Music)})
        mixer.SetBusPaused(bus, hold);
}

Data::AudioPackData& AudioService::AudioData() const {
    return _dataService->GetDataHolder()->audioPackData;
}

bool AudioService::IsSoundTypeMuted(SoundType type) const {
    return AudioData().IsSoundTypeMuted(type);
}

// Stores the flag before raising the event, so listeners read the new value. Sources already set
// up are not touched here; they need another CheckMute.
void AudioService::SetMute(SoundType type, bool muted) {
    AudioData().SetMute(type, muted);
    soundMuteChanged.Invoke();
}

void AudioService::CheckMute(SoundType type, engine::AudioSource* source) const {
    if (!source)
        return;
    source->SetMute(IsSoundTypeMuted(type));
    source->SetBus(BusOf(type));
}

// With soundsPerSecond at 4 a clip needs more than 0.25 s since its last start; a rate of zero or
// less lifts the limit. This only creates the clip's entry, and PlaySound writes the actual start
// time.
bool AudioService::CanPlaySound(SoundClipType clipType) {
    auto it = _soundsDict.find(clipType);
    if (it == _soundsDict.end()) {
        _soundsDict[clipType] = 0.0;
        return true;
    }
    if (_audioPackConfig->soundsPerSecond <= 0.f)
        return true;
    const double now = engine::Engine::Current().time().time;
    return now - it->second > 1.0 / _audioPackConfig->soundsPerSecond;
}

// The mute test comes first, so a muted request neither creates nor refreshes a clip's entry.
void AudioService::PlaySound(SoundType soundType, SoundClipType soundClipType, float delay) {
    if (IsSoundTypeMuted(soundType) || !CanPlaySound(soundClipType))
        return;
    // Recorded at the request, not when heard: a delayed sound blocks its clip during the delay too.
    _soundsDict[soundClipType] = engine::Engine::Current().time().time;

    const Configs::AudioClipConfig* config = _audioPackConfig->GetAudioClipConfig(soundClipType);
    if (!config) {
        engine::Log::Error("audioPackConfig has no clip for {0}", soundClipType);
        return;
    }
    if (!_cameraAudioSource)
        CreateCameraAudioSource();
    engine::AudioSource* source = _cameraAudioSource.Get();
    if (!source) {
        engine::Log::Warning("No main camera to play {0} on", soundClipType);
        return;
    }
    source->SetVolume(config->volume);
    source->SetPitch(engine::Random::Shared().Range(config->pitch.x, config->pitch.y));
    PlayAfter(source, config->clip, static_cast<int>(delay * 1000.f));
}

engine::Routine AudioService::CrossFadeNewSound(engine::AudioSource* source,
                                                const Configs::AudioClipConfig* newAudioClipConfig) {
    if (!source || !newAudioClipConfig)
        co_return;
    _currentAudioClipConfig = newAudioClipConfig;
    // Done before the early exit below, so a retargeted fade gets the new category's mute flag and
    // bus at once.
    CheckMute(newAudioClipConfig->soundType, source);
    // A fade under way picks the new target up itself.
    if (_isCrossFading)
        co_return;
    _isCrossFading = true;
    // Created only past the check above: built earlier, a request that merely retargets would
    // clear the running fade's flag on its way out.
    CrossFadeFlag clearOnExit{_isCrossFading, _life};
    engine::Ref<engine::AudioSource> target(source);
    const float speed = _audioPackConfig->crossFadingSpeed;

    // The source is tested again after each frame because it can be destroyed while the routine is
    // suspended. At speed 0.5 and a 0.02 s frame the volume drops by 0.01.
    while (target && target->Volume() > 0.f) {
        target->SetVolume(target->Volume() - speed * engine::Engine::Current().time().deltaTime);
        co_await engine::NextFrame{};
    }
    if (!target)
        co_return;
    // Read from the member, not the parameter, so that a request made during the fade-out wins.
    target->SetClip(_currentAudioClipConfig->clip);
    target->SetLoop(true);
    if (!target->IsPlaying())
        target->Play();
    while (target && target->Volume() < _currentAudioClipConfig->volume) {
        const float next = target->Volume() + speed * engine::Engine::Current().time().deltaTime;
        // The cap keeps the last step from overshooting: 0.79 plus 0.02 with a target of 0.8 gives
        // 0.8, which also ends the loop.
        target->SetVolume(std::min(next, _currentAudioClipConfig->volume));
        co_await engine::NextFrame{};
    }
}

void AudioService::CreateCameraAudioSource() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return;
    engine::GameObject& cameraObject = camera->gameObject();
    // A camera kept across scene loads already has its source.
    if (engine::AudioSource* existing = _cameraAudioSource.Get();
        existing && &existing->gameObject() == &cameraObject)
        return;
    _cameraAudioSource = cameraObject.AddComponent<engine::AudioSource>();
    _cameraAudioSource->SetBus(BusOf(SoundType::SFX));
    ApplyVolumes();
}

} // namespace MyServices
