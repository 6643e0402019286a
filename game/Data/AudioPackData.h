#pragma once
#include "MyServices/Audio/SoundType.h"

#include <vector>

namespace Data {

struct SoundTypeData {
    MyServices::SoundType soundType = MyServices::SoundType::Unknown;
    bool isMuted = false;
};

template <class V> void Visit(V& v, SoundTypeData& r) {
    v("soundType", r.soundType);
    v("isMuted", r.isMuted);
}

// Mute settings per sound category.
struct AudioPackData {
    std::vector<SoundTypeData> soundTypeDatas{{MyServices::SoundType::SFX, false},
                                              {MyServices::SoundType::Music, false}};

    // A category without an entry (a hand-edited file) counts as not muted.
    bool IsSoundTypeMuted(MyServices::SoundType type) const {
        for (const auto& data : soundTypeDatas)
            if (data.soundType == type)
                return data.isMuted;
        return false;
    }
    // Adds the entry when the file lacked it, so the player's choice is kept.
    void SetMute(MyServices::SoundType type, bool mute) {
        for (auto& data : soundTypeDatas)
            if (data.soundType == type) {
                data.isMuted = mute;
                return;
            }
        soundTypeDatas.push_back({type, mute});
    }
};

template <class V> void Visit(V& v, AudioPackData& r) {
    v("soundTypeDatas", r.soundTypeDatas);
}

} // namespace Data
