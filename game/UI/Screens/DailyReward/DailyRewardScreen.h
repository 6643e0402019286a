#pragma once
#include "MyServices/Currency/CurrencyID.h"
#include "MyServices/Rewards/RewardType.h"
#include "UI/Screens/UIScreenAnimated.h"
#include "engine/async/Routine.h"

#include <string>
#include <vector>

namespace Configs {
struct DailyRewardDayConfig;
struct DailyRewardPackConfig;
} // namespace Configs
namespace Data {
struct DailyRewardData;
}
namespace engine::ui {
class Button;
class RectTransform;
class Text;
} // namespace engine::ui
namespace MyServices {
class CurrencyService;
class DailyRewardService;
class RewardsService;
} // namespace MyServices

namespace UI {

class DailyRewardItem;

// A text of the window that shows the player's amount of one reward's currency.
struct DailyRewardText {
    MyServices::RewardType rewardType = MyServices::RewardType::Unknown;
    engine::ui::Text* text = nullptr;
};

// The popup of the daily rewards: the cycle's days, the days already collected, the time left until
// the next day and today's claim, paid once per day with its icons flying into the balance.
class DailyRewardScreen : public UIScreenAnimated {
public:
    static void Build(engine::GameObject& root);
    static constexpr const char* kItemTemplate = "DailyRewardItem";
    // The timer's line while today's reward waits; the countdown to the next one follows the claim.
    static constexpr const char* kRewardReadyText = "Today's reward is ready";

    // Editor-set on the template.
    std::vector<DailyRewardText> dailyRewardTexts;
    engine::ui::Text* timerText = nullptr;
    engine::GameObject* itemsHolder = nullptr;
    std::string rewardItemPref = kItemTemplate;
    // Shown once today's reward was collected.
    engine::ui::Button* rwButton = nullptr;
    engine::ui::Button* claimButton = nullptr;
    engine::ui::RectTransform* centralPart = nullptr;
    engine::ui::Button* closeButton = nullptr;

    UI::ScreenType ScreenType() const override { return ScreenType::DailyRewardsScreen; }
    void Initialize() override;
    void Show() override;
    engine::Task Hide() override;
    void OnClose() override;

    void SpawnItems();
    void UpdateItems();
    void UpdateButtons();
    void ClaimReward();
    // The first entry of that type, or null.
    const DailyRewardText* GetDailyRewardText(MyServices::RewardType rewardType) const;

    Data::DailyRewardData* DailyRewardData() const;
    const Configs::DailyRewardDayConfig* CurrentDayConfig() const;
    const std::vector<DailyRewardItem*>& Items() const { return _dailyRewardItems; }

private:
    engine::Routine TimerRoutine();
    engine::Routine PayRoutine(MyServices::RewardType rewardType, engine::ui::Text* text, float amount);
    void ShowTimer();
    // Rows of days from the top, a shorter last row centred.
    static void PlaceItem(engine::GameObject& item, int index, int count);

    MyServices::DailyRewardService* _dailyRewardService = nullptr;
    MyServices::RewardsService* _rewardsService = nullptr;
    MyServices::CurrencyService* _currencyService = nullptr;
    const Configs::DailyRewardPackConfig* _dailyRewardPackConfig = nullptr;
    std::vector<DailyRewardItem*> _dailyRewardItems;
    std::vector<std::pair<MyServices::CurrencyID, engine::ui::Text*>> _registeredTexts;
};

} // namespace UI
