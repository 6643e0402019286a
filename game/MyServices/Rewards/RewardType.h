/*
 * Defines the reward kinds and the table that pairs each with its text name. A new enum value
 * needs its own row in EnumNames.
 */
#pragma once
#include "engine/json/Enum.h"

namespace MyServices {

// What a configured reward pays.
enum class RewardType : int { Unknown = -1, Cash = 0 };

constexpr auto EnumNames(RewardType) {
    return engine::json::MakeEnumTable<RewardType>("RewardType", {
                                                                     {RewardType::Unknown, "Unknown"},
                                                                     {RewardType::Cash, "Cash"},
                                                                 });
}

} // namespace MyServices
