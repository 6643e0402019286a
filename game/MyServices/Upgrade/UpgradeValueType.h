#pragma once
#include "engine/json/Enum.h"

namespace MyServices {

// Which number an upgrade curve gives: the value gameplay uses, the cash price of the next level, or the
// value shown on progress bars.
enum class UpgradeValueType : int { Unknown = -1, RealValue = 0, Cost = 1, FakeValue = 2 };

constexpr auto EnumNames(UpgradeValueType) {
    return engine::json::MakeEnumTable<UpgradeValueType>("UpgradeValueType",
                                                         {
                                                             {UpgradeValueType::Unknown, "Unknown"},
                                                             {UpgradeValueType::RealValue, "RealValue"},
                                                             {UpgradeValueType::Cost, "Cost"},
                                                             {UpgradeValueType::FakeValue, "FakeValue"},
                                                         });
}

} // namespace MyServices
