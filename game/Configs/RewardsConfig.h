#pragma once
#include "MyServices/Rewards/RewardType.h"

#include <string>
#include <vector>

namespace Configs {

struct RewardContent {
    MyServices::RewardType rewardType = MyServices::RewardType::Unknown;
    std::string icon;
    // Icons that fly into the balance when the reward is paid; -1 means one per unit of the amount.
    int packAmount = 0;
};

template <class V> void Visit(V& v, RewardContent& r) {
    v("rewardType", r.rewardType);
    v("icon", r.icon);
    v("packAmount", r.packAmount);
}

struct RewardsConfig {
    std::vector<RewardContent> rewardContents;

    const RewardContent* GetRewardContent(MyServices::RewardType rewardType) const {
        for (const auto& content : rewardContents)
            if (content.rewardType == rewardType)
                return &content;
        return nullptr;
    }
};

template <class V> void Visit(V& v, RewardsConfig& r) {
    v("rewardContents", r.rewardContents);
}

} // namespace Configs
