/*
 * Ties each booster's number to a text name.
 */
#pragma once
#include "engine/json/Enum.h"

namespace MyServices {

// The three boosters. Stored in the save file; names appear in log lines.
enum class BoosterType : int { Unknown = -1, RocketLaunch = 0, AtomicBomb = 1, Shield = 2 };

// The parameter has no name because only its type matters: it selects this overload among the
// other EnumNames functions. A new booster needs a row here as well as an enumerator above.
constexpr auto EnumNames(BoosterType) {
    return engine::json::MakeEnumTable<BoosterType>("BoosterType",
                                                    {
                                                        {BoosterType::Unknown, "Unknown"},
                                                        {BoosterType::RocketLaunch, "RocketLaunch"},
                                                        {BoosterType::AtomicBomb, "AtomicBomb"},
                                                        {BoosterType::Shield, "Shield"},
                                                    });
}

} // namespace MyServices
