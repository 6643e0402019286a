#pragma once
#include "Infrastructure/Service.h"
#include "MyServices/Audio/SoundClipType.h"
#include "MyServices/Audio/SoundType.h"
#include "engine/async/Routine.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

#include <map>
#include <memory>

namespace Configs {
struct AudioPackConfig;
struct AudioClipConfig;
} // namespace Configs

namespace Data {
struct AudioPackData;
}

namespace engine {
class AudioSource;
}

namespace Infrastructure {
class GameBootstrapper;
}

namespace MyServices {

class PlayerSettingsService;
class StaticDataService;

// Plays the game's sound effects through one source on the current scene's main camera, limits how
// often one clip may start, honours the player's mute settings (kept per category in the player data)
// and cross-fades the menu's looping aircraft sound.
class AudioService : public Infrastructure::Service {
public:
    AudioService();
    ~AudioService() override;

    // After every mute change.
    engine::Event<> soundMuteChanged;

    void DeclareOtherServices() override;
    void Initialize() override;

    bool IsSoundTypeMuted(SoundType type) const;
    void SetMute(SoundType type, bool muted);
    // Applies the stored flag of `type` to `source` and routes it through the category's bus, whose
    // volume follows the player's slider.
    void CheckMute(SoundType type, engine::AudioSource* source) const;
    // The mixer bus of a category; every bus starts at full volume.
    static int BusOf(SoundType type);
    // Sets each category's bus to the player's volume.
    void ApplyVolumes() const;
    // The game's pause: every sound of the battle, looping or one-shot, holds where it is and goes on
    // from there when let go. Apart from the application going to the background, which holds the
    // whole mixer on its own.
    void HoldGameSounds(bool hold) const;

    // Plays a clip once after `delay` seconds; returns at once. Muted categories and clips started too
    // recently are skipped.
    void PlaySound(SoundType soundType, SoundClipType soundClipType, float delay = 0.f);
    // At most soundsPerSecond starts of one clip per second of game time. The first ask of a clip
    // always passes.
    bool CanPlaySound(SoundClipType clipType);
    // Fades `source` out, swaps in the configuration's looping clip and fades it up to its volume. A
    // request while a fade runs retargets that fade: during the fade-out it will swap in the newest clip,
    // during the fade-in only the target volume changes.
    engine::Routine CrossFadeNewSound(engine::AudioSource* source,
                                      const Configs::AudioClipConfig* newAudioClipConfig);
    // A source on the main camera of the scene now loaded; every scene change makes one.
    void CreateCameraAudioSource();

    engine::AudioSource* CameraAudioSource() const { return _cameraAudioSource.Get(); }
    bool IsCrossFading() const { return _isCrossFading; }

private:
    Data::AudioPackData& AudioData() const;

    StaticDataService* _dataService = nullptr;
    PlayerSettingsService* _playerSettings = nullptr;
    const Configs::AudioPackConfig* _audioPackConfig = nullptr;
    engine::Ref<engine::AudioSource> _cameraAudioSource;
    bool _isCrossFading = false;
    const Configs::AudioClipConfig* _currentAudioClipConfig = nullptr;
    // Game time at which each clip was last started.
    std::map<SoundClipType, double> _soundsDict;
    engine::Ref<Infrastructure::GameBootstrapper> _gameBootstrapper;
    engine::ListenerId _sceneChangedListener = 0;
    // Tells a fade's frame whether the service it points into still exists.
    std::shared_ptr<const void> _life = std::make_shared<char>(0);
};

} // namespace MyServices
