#pragma once
#include "Configs/Reward.h"
#include "Infrastructure/Service.h"
#include "MyServices/Rewards/RewardType.h"
#include "engine/async/Routine.h"

#include <vector>

namespace Configs {
struct RewardsConfig;
}

namespace engine::ui {
class Text;
}

namespace MyServices {

class CurrencyService;
class StaticDataService;
class ScreensService;

// Pays configured rewards (daily days, reward boxes) and animates them flying into a balance.
class RewardsService : public Infrastructure::Service {
public:
    // At most this many icons fly for one reward.
    static constexpr int kMaxFlyingIcons = 10;

    void DeclareOtherServices() override;
    void Initialize() override;

    // Cash goes to the live balance as a whole number and is not announced (the caller animates its
    // text); Unknown pays nothing; any other type is refused with std::out_of_range.
    void TakeReward(const Configs::Reward& reward);
    void TakeRewards(const std::vector<Configs::Reward>& rewards);

    // Flies up to kMaxFlyingIcons icons from around the effects layer's centre into `text`, one after
    // another; each sets the text to its share of the count-up as it lands, and the text ends on the
    // live balance. Run it as a routine of the calling screen; it pays nothing itself.
    engine::Routine RewardingRoutine(RewardType rewardType, engine::ui::Text* text, float amount);

private:
    CurrencyService* _currencyService = nullptr;
    StaticDataService* _dataService = nullptr;
    ScreensService* _screensService = nullptr;
    const Configs::RewardsConfig* _rewardsConfig = nullptr;
};

} // namespace MyServices
