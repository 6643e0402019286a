/*
 * Identifies what can be upgraded, for aircraft and boosters alike, and gives each value its JSON
 * text. The same type keys both the stored levels and the configured curves, so one value links a
 * saved level to its prices.
 */
#pragma once
#include "engine/json/Enum.h"

namespace MyServices {

// The four aircraft upgrades, then one per booster (named after it). Stored in the save file.
enum class UpgradeType : int {
    Unknown = -1,
    // Numbers are written out so that inserting an entry can't shift the others; values already in
    // use should keep theirs.
    Armor = 0,
    Power = 1,
    Velocity = 2,
    Reload = 3,
    RocketLaunch = 4,
    AtomicBomb = 5,
    Shield = 6
};

constexpr auto EnumNames(UpgradeType) {
    return engine::json::MakeEnumTable<UpgradeType>("UpgradeType",
                                                    {
                                                        {UpgradeType::Unknown, "Unknown"},
                                                        {UpgradeType::Armor, "Armor"},
                                                        {UpgradeType::Power, "Power"},
                                                        {UpgradeType::Velocity, "Velocity"},
                                                        {UpgradeType::Reload, "Reload"},
                                                        {UpgradeType::RocketLaunch, "RocketLaunch"},
                                                        {UpgradeType::AtomicBomb, "AtomicBomb"},
                                                        {UpgradeType::Shield, "Shield"},
                                                    });
}

} // namespace MyServices
