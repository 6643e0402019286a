#pragma once
#include "MyServices/Audio/SoundClipType.h"
#include "MyServices/Audio/SoundType.h"
#include "engine/json/Fields.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace Configs {

struct AudioClipConfig {
    MyServices::SoundClipType soundClipType = MyServices::SoundClipType::Unknown;
    MyServices::SoundType soundType = MyServices::SoundType::Unknown;
    // 0..1.
    float volume = 0.f;
    // Lower and upper bound of the random pitch.
    engine::Vec2 pitch{0.f};
    // Name of the sound clip.
    std::string clip;
};

template <class V> void Visit(V& v, AudioClipConfig& r) {
    v("soundClipType", r.soundClipType);
    v("soundType", r.soundType);
    v("volume", r.volume);
    v("pitch", r.pitch);
    v("clip", r.clip);
}

struct AudioPackConfig {
    // Volume units per second of the menu's cross-fade.
    float crossFadingSpeed = 0.f;
    // How many times per second one clip may start at most.
    float soundsPerSecond = 0.f;
    std::vector<AudioClipConfig> audioClipConfigs;
    std::string soundSettingOff;
    std::string soundSettingOn;
    // The music switch's pictures; a configuration without them keeps the layout's picture.
    std::string musicSettingOff;
    std::string musicSettingOn;

    const AudioClipConfig* GetAudioClipConfig(MyServices::SoundClipType clipType) const {
        for (const auto& config : audioClipConfigs)
            if (config.soundClipType == clipType)
                return &config;
        return nullptr;
    }
};

template <class V> void Visit(V& v, AudioPackConfig& r) {
    v("crossFadingSpeed", r.crossFadingSpeed);
    v("soundsPerSecond", r.soundsPerSecond);
    v("audioClipConfigs", r.audioClipConfigs);
    v("soundSettingOff", r.soundSettingOff);
    v("soundSettingOn", r.soundSettingOn);
    v("musicSettingOff", r.musicSettingOff, engine::json::Optional);
    v("musicSettingOn", r.musicSettingOn, engine::json::Optional);
}

} // namespace Configs
