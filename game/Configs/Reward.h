#pragma once
#include "MyServices/Rewards/RewardType.h"

#include <string>

namespace Configs {

// A configured payout: a daily-reward day, a reward-box prize.
struct Reward {
    MyServices::RewardType rewardType = MyServices::RewardType::Unknown;
    float amount = 0.f;
    std::string sprite;
};

template <class V> void Visit(V& v, Reward& r) {
    v("rewardType", r.rewardType);
    v("amount", r.amount);
    v("sprite", r.sprite);
}

} // namespace Configs
