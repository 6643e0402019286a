/*
 * Gives each window a fixed number and, in a table, the text name that goes with it. Code that
 * prints or reads a window type by name goes through that table, while the rest compares the
 * enumerators directly.
 */
#pragma once
#include "engine/json/Enum.h"

namespace UI {

// A window's identity. The reward screen reports Unknown, which is 0 here, not -1.
enum class ScreenType : int {
    // Being 0, this is also what a value-initialised ScreenType holds.
    Unknown = 0,
    MenuOperationScreen = 1,
    InGameScreen = 2,
    AircraftScreen = 3,
    DailyRewardsScreen = 4,
    WinScreen = 5,
    PreWinScreen = 6,
    LoseScreen = 7,
    MenuBoosters = 8,
    MenuBaseScreen = 9,
    MenuControlsScreen = 10,
    BaseUnitPurchaseScreen = 11,
    BaseUnitActiveScreen = 12,
    // The desktop build's pause overlay of a running level.
    PauseScreen = 13
};

// The parameter has no name because only its type matters: it picks this overload for ScreenType.
// The compiler does not tie the table to the enum, so a new enumerator needs its own row here as
// well.
constexpr auto EnumNames(ScreenType) {
    return engine::json::MakeEnumTable<ScreenType>(
        "ScreenType", {
                          {ScreenType::Unknown, "Unknown"},
                          {ScreenType::MenuOperationScreen, "MenuOperationScreen"},
                          {ScreenType::InGameScreen, "InGameScreen"},
                          {ScreenType::AircraftScreen, "AircraftScreen"},
                          {ScreenType::DailyRewardsScreen, "DailyRewardsScreen"},
                          {ScreenType::WinScreen, "WinScreen"},
                          {ScreenType::PreWinScreen, "PreWinScreen"},
                          {ScreenType::LoseScreen, "LoseScreen"},
                          {ScreenType::MenuBoosters, "MenuBoosters"},
                          {ScreenType::MenuBaseScreen, "MenuBaseScreen"},
                          {ScreenType::MenuControlsScreen, "MenuControlsScreen"},
                          {ScreenType::BaseUnitPurchaseScreen, "BaseUnitPurchaseScreen"},
                          {ScreenType::BaseUnitActiveScreen, "BaseUnitActiveScreen"},
                          {ScreenType::PauseScreen, "PauseScreen"},
                      });
}

} // namespace UI
