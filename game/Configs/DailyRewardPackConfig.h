#pragma once
#include "Configs/Reward.h"

#include <vector>

namespace Configs {

struct DailyRewardDayConfig {
    Reward reward;
};

template <class V> void Visit(V& v, DailyRewardDayConfig& r) {
    v("reward", r.reward);
}

// One entry per day of the reward cycle, in day order; the list's length is the cycle's length.
struct DailyRewardPackConfig {
    std::vector<DailyRewardDayConfig> dayConfigs;
};

template <class V> void Visit(V& v, DailyRewardPackConfig& r) {
    v("dayConfigs", r.dayConfigs);
}

} // namespace Configs
