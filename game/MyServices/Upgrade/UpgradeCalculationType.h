/*
 * Lists the growth formulas an upgrade curve can pick and pairs each one with its text for the
 * JSON enum support.
 */
#pragma once
#include "engine/json/Enum.h"

namespace MyServices {

// The growth formula of an upgrade curve.
enum class UpgradeCalculationType : int {
    Unknown = -1,
    Exponential = 0,
    Geometric = 1,
    Arithmetic = 2,
    EachStepIncreaseBy = 3
};

// The parameter has no name because only its type matters, to select this overload. A new
// enumerator needs a row here too.
constexpr auto EnumNames(UpgradeCalculationType) {
    return engine::json::MakeEnumTable<UpgradeCalculationType>(
        "UpgradeCalculationType", {
                                      {UpgradeCalculationType::Unknown, "Unknown"},
                                      {UpgradeCalculationType::Exponential, "Exponential"},
                                      {UpgradeCalculationType::Geometric, "Geometric"},
                                      {UpgradeCalculationType::Arithmetic, "Arithmetic"},
                                      {UpgradeCalculationType::EachStepIncreaseBy, "EachStepIncreaseBy"},
                                  });
}

} // namespace MyServices
