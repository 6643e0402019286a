#pragma once
#include "Configs/Reward.h"

#include <vector>

namespace Configs {

// The reward-box prizes, one per completed reward cycle (the last repeats).
struct LevelRewardsConfig {
    std::vector<Reward> rewards;
};

template <class V> void Visit(V& v, LevelRewardsConfig& r) {
    v("rewards", r.rewards);
}

} // namespace Configs
