/*
 * Fixes the spelling of each ad placement id in one place as compile-time strings, with no state
 * or logic. The ids do not always mirror the constant names, so searching for one may not find the
 * other.
 */
#pragma once

namespace Global {

// Placement ids the game hands to the ads manager.
struct AdPlacement {
    static constexpr const char* interBetweenLevels = "between_levels";
    static constexpr const char* interReturnToMenu = "return_to_menu";
    static constexpr const char* interPopup = "open_ingame_popup";
    static constexpr const char* rwWinScreenMultiply = "win_screen_multiply";
    static constexpr const char* rwLoseScreenRevive = "lose_screen_revive";
    static constexpr const char* rwBoosterInGame = "booster_in_game";
    static constexpr const char* rwBoosterSlot = "booster_slot";
    static constexpr const char* rwBoosterUpgrade = "booster_upgrade";
    // The id says "aircraft_upgrade" although the constant is plain rwUpgrade; renaming the
    // constant must leave the string alone.
    static constexpr const char* rwUpgrade = "aircraft_upgrade";
    static constexpr const char* rwMenuExtraCash = "menu_extra_cash";
    static constexpr const char* rwBaseUnlockUnit = "base_unlock_unit";
    static constexpr const char* rwBaseClaimDoubleExp = "base_double_exp";
};

} // namespace Global
