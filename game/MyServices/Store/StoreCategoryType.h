/*
 * Defines the store categories and pairs each value with a text name for the engine's JSON enum
 * support.
 */
#pragma once
#include "engine/json/Enum.h"

namespace MyServices {

// Store categories. Stored in the save file.
enum class StoreCategoryType : int { Unknown = -1, Skin = 0, Hat = 1, SkinPromo = 2 };

// The unnamed parameter only selects this overload by its enum type. A new category needs a row
// here as well as its enumerator.
constexpr auto EnumNames(StoreCategoryType) {
    return engine::json::MakeEnumTable<StoreCategoryType>("StoreCategoryType",
                                                          {
                                                              {StoreCategoryType::Unknown, "Unknown"},
                                                              {StoreCategoryType::Skin, "Skin"},
                                                              {StoreCategoryType::Hat, "Hat"},
                                                              {StoreCategoryType::SkinPromo, "SkinPromo"},
                                                          });
}

} // namespace MyServices
