#pragma once
#include "Configs/Reward.h"
#include "UI/Screens/UIScreenAnimated.h"
#include "engine/async/Routine.h"

#include <optional>

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine::ui
namespace MyServices {
class CurrencyService;
class RewardsService;
} // namespace MyServices

namespace UI {

// The reward box of the level cycle: a box slides in, fills by one level's share of the cycle, and on the
// cycle's last level opens on its prize. No flow of the game opens it; developers reach it through the
// cheat menu's content.
class RewardScreen : public UIScreenAnimated {
public:
    // Lays the window out on a template's root object.
    static void Build(engine::GameObject& root);
    static constexpr const char* kTemplate = "RewardScreen";

    // Editor-set.
    engine::ui::Text* cashText = nullptr;
    engine::ui::RectTransform* boxMovingPart = nullptr;
    engine::GameObject* boxObj = nullptr;
    engine::GameObject* rewardObj = nullptr;
    engine::ui::Image* rewardImage = nullptr;
    engine::ui::Text* rewardAmountText = nullptr;
    engine::ui::Text* boxPercentageText = nullptr;
    engine::ui::Image* boxFillImage = nullptr;
    engine::GameObject* buttonsObj = nullptr;
    engine::ui::Button* claimAdButton = nullptr;
    engine::ui::Button* notThanksButton = nullptr;

    UI::ScreenType ScreenType() const override { return ScreenType::Unknown; }
    void Initialize() override;
    void Show() override;
    engine::Task Hide() override;
    void Continue(bool withReward);

    // The prize of the cycle that the won level completes.
    const Configs::Reward* CycleReward() const;

private:
    engine::Routine FillRoutine();
    engine::Routine GiveRewardRoutine();
    void ShowProgress(float value);

    MyServices::CurrencyService* _currencyService = nullptr;
    MyServices::RewardsService* _rewardsService = nullptr;
    // What a claim would pay; nothing sets it yet, so a claim pays nothing.
    std::optional<Configs::Reward> _possibleReward;
    bool _continued = false;
};

} // namespace UI
