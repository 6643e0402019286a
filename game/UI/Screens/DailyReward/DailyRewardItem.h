#pragma once
#include "engine/core/Component.h"

namespace Configs {
struct DailyRewardDayConfig;
struct RewardsConfig;
} // namespace Configs
namespace Data {
struct DailyRewardData;
}
namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace UI {

// One day of the daily reward cycle: its number, the reward's icon and amount, and a mark once the day
// was collected. Today's day is lit.
class DailyRewardItem : public engine::Component {
public:
    // Lays one day out on a template's root object.
    static void Build(engine::GameObject& root);

    // Editor-set on the template.
    engine::ui::Image* icon = nullptr;
    engine::ui::Image* bg = nullptr;
    engine::ui::Text* amountText = nullptr;
    engine::ui::Text* dayText = nullptr;
    engine::GameObject* claimedObj = nullptr;
    // Shown on the day whose reward is offered now.
    engine::GameObject* todayObj = nullptr;

    void Init(const Configs::DailyRewardDayConfig& dayConfig, const Configs::RewardsConfig& rewardsConfig,
              Data::DailyRewardData& dailyRewardData, int index);
    void UpdateItem();

    int DayCounter() const { return _dayCounter; }
    // Whether day `dayNumber` (1-based) shows as collected on `currentDay`, with today's claim taken or not.
    static bool IsClaimed(int dayNumber, int currentDay, bool claimedToday);

private:
    const Configs::DailyRewardDayConfig* _dayConfig = nullptr;
    const Configs::RewardsConfig* _rewardsConfig = nullptr;
    Data::DailyRewardData* _dailyRewardData = nullptr;
    int _dayCounter = 0;
};

} // namespace UI
