#pragma once
#include "engine/json/Enum.h"

namespace MyServices {

// Which balance an amount belongs to. The numbers are stored in the save file; 1 was never used.
enum class CurrencyID : int { Unknown = -1, Cash = 0, Gem = 2, Xp = 3, XpBase = 4 };

constexpr auto EnumNames(CurrencyID) {
    return engine::json::MakeEnumTable<CurrencyID>("CurrencyID", {
                                                                     {CurrencyID::Unknown, "Unknown"},
                                                                     {CurrencyID::Cash, "Cash"},
                                                                     {CurrencyID::Gem, "Gem"},
                                                                     {CurrencyID::Xp, "Xp"},
                                                                     {CurrencyID::XpBase, "XpBase"},
                                                                 });
}

} // namespace MyServices
