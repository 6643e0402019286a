#pragma once
#include "engine/json/Enum.h"

namespace MyServices {

// The two sound categories the player can mute. Stored in the save file.
enum class SoundType : int { Unknown = -1, SFX = 0, Music = 1 };

constexpr auto EnumNames(SoundType) {
    return engine::json::MakeEnumTable<SoundType>("SoundType", {
                                                                   {SoundType::Unknown, "Unknown"},
                                                                   {SoundType::SFX, "SFX"},
                                                                   {SoundType::Music, "Music"},
                                                               });
}

} // namespace MyServices
