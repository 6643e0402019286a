#pragma once
#include "Configs/BoosterConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace Configs {

struct BoostersPackConfig {
    // In display order.
    std::vector<std::unique_ptr<BoosterConfig>> boosterConfigs;
    // Sits in slot 0 in a new game.
    MyServices::BoosterType firstActiveBooster = MyServices::BoosterType::Unknown;
    std::string lockedMenuBoosterItemBg;
    std::string unlockedMenuBoosterItemBg;
    std::string selectedMenuBoosterItemBg;
    std::string boosterSlotBorderDeselectedSprite;
    std::string boosterSlotBorderSelectedSprite;
    std::string upgradeButtonMoneyStyle;
    std::string upgradeButtonAdStyle;
    // Slot places the boosters screen shows.
    int slotsAmount = 0;
    int freeSlotsAmount = 0;
    // Booster upgrade levels up to this number count as free upgrades.
    int freeUpgradesLevelsAmount = 0;

    // The types of all entries, in configuration order.
    std::vector<MyServices::BoosterType> GetBoosterTypes() const;
    // The entries whose type is in `types`, in configuration order (not in the order asked).
    std::vector<const BoosterConfig*>
    GetBoostersConfig(const std::vector<MyServices::BoosterType>& types) const;
    // For each type of `types`, in that order, the index of its entry or -1.
    std::vector<int> GetBoosterConfigIndex(const std::vector<MyServices::BoosterType>& types) const;
    const BoosterConfig* GetBoosterConfig(MyServices::BoosterType type) const;
};

template <class V> void Visit(V& v, BoostersPackConfig& r) {
    v("boosterConfigs", r.boosterConfigs);
    v("firstActiveBooster", r.firstActiveBooster);
    v("lockedMenuBoosterItemBg", r.lockedMenuBoosterItemBg);
    v("unlockedMenuBoosterItemBg", r.unlockedMenuBoosterItemBg);
    v("selectedMenuBoosterItemBg", r.selectedMenuBoosterItemBg);
    v("boosterSlotBorderDeselectedSprite", r.boosterSlotBorderDeselectedSprite);
    v("boosterSlotBorderSelectedSprite", r.boosterSlotBorderSelectedSprite);
    v("upgradeButtonMoneyStyle", r.upgradeButtonMoneyStyle);
    v("upgradeButtonAdStyle", r.upgradeButtonAdStyle);
    v("slotsAmount", r.slotsAmount);
    v("freeSlotsAmount", r.freeSlotsAmount);
    v("freeUpgradesLevelsAmount", r.freeUpgradesLevelsAmount);
}

} // namespace Configs
