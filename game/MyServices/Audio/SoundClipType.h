/*
 * Pairs each sound effect's integer value with a text name for the engine's JSON enum support.
 */
#pragma once
#include "engine/json/Enum.h"

namespace MyServices {

// The game's sound effects by name.
enum class SoundClipType : int {
    Unknown = -1,
    Win = 0,
    Lose = 1,
    AircraftTakenDamage = 2,
    Upgrade = 3,
    TextTyping = 4
};

// The table is written by hand, so a new enumerator needs its own row here as well; nothing
// derives the names from the enum.
constexpr auto EnumNames(SoundClipType) {
    return engine::json::MakeEnumTable<SoundClipType>(
        "SoundClipType", {
                             {SoundClipType::Unknown, "Unknown"},
                             {SoundClipType::Win, "Win"},
                             {SoundClipType::Lose, "Lose"},
                             {SoundClipType::AircraftTakenDamage, "AircraftTakenDamage"},
                             {SoundClipType::Upgrade, "Upgrade"},
                             {SoundClipType::TextTyping, "TextTyping"},
                         });
}

} // namespace MyServices
