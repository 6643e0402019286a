/*
 * Groups the settings of the separate screen families into one aggregate, so that a single visit
 * reaches them all. The aggregate holds its sub-records by value and has no logic of its own;
 * Visit passes each one to the visitor under a key equal to its member name.
 */
#pragma once
#include "Configs/BasePurchaseScreenConfig.h"
#include "Configs/DailyRewardPackConfig.h"
#include "Configs/InGameScreenConfig.h"
#include "Configs/LevelRewardsConfig.h"
#include "Configs/MenuControlsScreenConfig.h"
#include "Configs/MenuOperationScreenConfig.h"
#include "Configs/RewardsConfig.h"
#include "Configs/StoreScreenConfig.h"
#include "Configs/WinScreenConfig.h"

namespace Configs {

// One sub-record per screen family.
struct UIGeneralConfig {
    DailyRewardPackConfig dailyRewardPackConfig;
    RewardsConfig rewardsConfig;
    LevelRewardsConfig levelRewardsConfig;
    StoreScreenConfig storeScreenConfig;
    WinScreenConfig winScreenConfig;
    InGameScreenConfig inGameScreenConfig;
    MenuControlsScreenConfig menuControlsScreenConfig;
    MenuOperationScreenConfig menuOperationScreenConfig;
    BasePurchaseScreenConfig basePurchaseScreenConfig;
};

// A sub-record added above needs its own line here as well; without it the visitor never meets the
// member, which then keeps its defaults.
template <class V> void Visit(V& v, UIGeneralConfig& r) {
    v("dailyRewardPackConfig", r.dailyRewardPackConfig);
    v("rewardsConfig", r.rewardsConfig);
    v("levelRewardsConfig", r.levelRewardsConfig);
    v("storeScreenConfig", r.storeScreenConfig);
    v("winScreenConfig", r.winScreenConfig);
    v("inGameScreenConfig", r.inGameScreenConfig);
    v("menuControlsScreenConfig", r.menuControlsScreenConfig);
    v("menuOperationScreenConfig", r.menuOperationScreenConfig);
    v("basePurchaseScreenConfig", r.basePurchaseScreenConfig);
}

} // namespace Configs
