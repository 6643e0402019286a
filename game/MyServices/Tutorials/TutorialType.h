/*
 * Defines the tutorial identifiers and pairs each with a text name for the engine's JSON enum
 * support.
 */
#pragma once
#include "engine/json/Enum.h"

namespace MyServices {

// The first-time tutorials; Unknown means none is running. Stored in the save file.
enum class TutorialType : int {
    // Each number is written out, so reordering the entries or inserting one does not shift the
    // others.
    Unknown = -1,
    StartGame = 0,
    KillEnemy = 1,
    Upgrades = 2,
    Base = 3,
    NightVision = 4
};

// Chosen by the enum type of its unnamed parameter; the argument's value is not used. Every
// enumerator has its row, and a new tutorial needs one too.
constexpr auto EnumNames(TutorialType) {
    return engine::json::MakeEnumTable<TutorialType>("TutorialType",
                                                     {
                                                         {TutorialType::Unknown, "Unknown"},
                                                         {TutorialType::StartGame, "StartGame"},
                                                         {TutorialType::KillEnemy, "KillEnemy"},
                                                         {TutorialType::Upgrades, "Upgrades"},
                                                         {TutorialType::Base, "Base"},
                                                         {TutorialType::NightVision, "NightVision"},
                                                     });
}

} // namespace MyServices
