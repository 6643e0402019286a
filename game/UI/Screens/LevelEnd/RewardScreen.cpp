/*
 * Runs the window that fills a gift box by one step after a level and shows a prize when the box
 * is full. Initialize hides the buttons and starts FillRoutine, which drives the bar through
 * ShowProgress and then either hands over to GiveRewardRoutine or closes the window by itself.
 * Show and Hide add a sideways slide of the box and prize to what the base class does. Continue is
 * the way out for both the button and FillRoutine, and acts once.
 */
#include "UI/Screens/LevelEnd/RewardScreen.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Global/AdPlacement.h"
#include "Helpers/CalculationHelper.h"
#include "Helpers/TextHelper.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Rewards/RewardsService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "UI/Palette.h"
#include "UI/Shortcuts/ShortcutButton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DefaultControls.h"

#include <algorithm>
#include <cmath>

namespace UI {
namespace {

using namespace engine::ui;

const engine::Color kBox{0.55f, 0.35f, 0.15f, 1.f};
const engine::Color kFill{1.f, 0.8f, 0.2f, 1.f};

// In units of the anchored position: the box comes in from x = 1000 and leaves to x = -1000.
constexpr float kSlideDistance = 1000.f;
constexpr float kSlideIn = 1.f;
constexpr float kSlideOut = 0.5f;
constexpr float kFillPause = 0.5f;
constexpr float kFillDuration = 1.5f;
// How close to 1 the fill must end to count as full; the share is a float quotient, so it is not
// compared exactly.
constexpr float kFullTolerance = 0.1f;
constexpr float kRewardPop = 0.5f;
constexpr float kBoxShrink = 0.3f;

// Changes x only, so the vertical offset given in Build survives the slide.
void SetAnchoredX(RectTransform& rect, float x) {
    engine::Vec2 p = rect.AnchoredPosition();
    p.x = x;
    rect.SetAnchoredPosition(p);
}

// Tweens the anchored x from where it stands to the given x. The rect is the tween's target, which
// lets Show and Hide stop it through Tweens::Kill, and the Ref makes both callbacks skip a rect
// that is gone.
engine::Tween SlideX(RectTransform& rect, float x, float duration) {
    engine::Ref<RectTransform> r(&rect);
    return engine::Tweens::To([r] { return r ? r->AnchoredPosition().x : 0.f; },
                              [r](float v) {
                                  if (r)
                                      SetAnchoredX(*r, v);
                              },
                              x, duration)
        .SetTarget(&rect);
}

} // namespace

void RewardScreen::Build(engine::GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<Image>()->color = UI::Palette::kWindowVeil;
    engine::Transform& t = root.transform();

    Image* cashIcon = Controls::Picture(t, "CashIcon", "icon/money", engine::Color(0.4f, 1.f, 0.5f, 1.f),
                                        engine::Vec2(70.f));
    cashIcon->raycastTarget = false;
    RectOf(*cashIcon)->Place({0.5f, 1.f}, {0.5f, 0.5f}, {-90.f, -200.f}, engine::Vec2(70.f));
    Text* cash = Controls::Label(t, "CashText", "", 56, TextAnchor::MiddleLeft, {400.f, 80.f});
    cash->raycastTarget = false;
    RectOf(*cash)->Place({0.5f, 1.f}, {0.f, 0.5f}, {-40.f, -200.f}, {400.f, 80.f});

    // The box and the reward hang under this one element so that they slide together; the cash
    // line and the buttons stay outside it and keep their place.
    engine::GameObject* moving = Controls::Element(t, "BoxMovingPart", {800.f, 900.f});
    RectOf(*moving)->SetAnchoredPosition({0.f, 100.f});
    engine::Transform& m = moving->transform();

    engine::GameObject* box = Controls::Element(m, "Box", {800.f, 700.f});
    RectOf(*box)->SetAnchoredPosition({0.f, 100.f});
    Image* crate = Controls::Picture(box->transform(), "Crate", "icon/gift", kBox, engine::Vec2(360.f));
    crate->raycastTarget = false;
    RectOf(*crate)->SetAnchoredPosition({0.f, 120.f});
    Image* barBack = Controls::Picture(box->transform(), "FillBack", "shape/rounded",
                                       engine::Color(0.f, 0.f, 0.f, 0.55f), {600.f, 60.f});
    barBack->raycastTarget = false;
    RectOf(*barBack)->SetAnchoredPosition({0.f, -160.f});
    Image* fill = Controls::Picture(barBack->transform(), "Fill", "shape/rounded", kFill, {600.f, 60.f});
    fill->raycastTarget = false;
    // The Filled type is what lets ShowProgress draw part of the bar through SetFillAmount.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    Text* percentage =
        Controls::Label(barBack->transform(), "Percentage", "", 44, TextAnchor::MiddleCenter, {600.f, 60.f});
    percentage->raycastTarget = false;
    percentage->fontStyle = Text::FontStyle::Bold;

    engine::GameObject* reward = Controls::Element(m, "Reward", {600.f, 500.f});
    RectOf(*reward)->SetAnchoredPosition({0.f, 100.f});
    Image* prize = Controls::Picture(reward->transform(), "RewardImage", "icon/money",
                                     engine::Color(0.4f, 1.f, 0.5f, 1.f), engine::Vec2(260.f));
    prize->raycastTarget = false;
    RectOf(*prize)->SetAnchoredPosition({0.f, 60.f});
    Text* amount = Controls::Label(reward->transform(), "RewardAmount", "", 84, TextAnchor::MiddleCenter,
                                   {600.f, 110.f});
    amount->raycastTarget = false;
    amount->fontStyle = Text::FontStyle::Bold;
    RectOf(*amount)->SetAnchoredPosition({0.f, -150.f});
    // Stays hidden until GiveRewardRoutine pops it up in place of the box.
    reward->SetActive(false);

    engine::GameObject* buttons = Controls::Element(t, "Buttons", {800.f, 400.f});
    RectOf(*buttons)->SetAnchoredPosition({0.f, -600.f});
    Button* claim = Controls::PushButton(buttons->transform(), "ClaimAdButton", "Claim", {520.f, 140.f});
    claim->gameObject().GetComponent<Image>()->color = UI::Palette::kAccent;
    RectOf(*claim)->SetAnchoredPosition({0.f, 80.f});
    Button* notThanks =
        Controls::PushButton(buttons->transform(), "NotThanksButton", "No thanks", {420.f, 110.f});
    ShortcutButton::Mark(*notThanks, MyServices::InputAction::Primary);
    notThanks->gameObject().GetComponent<Image>()->color = UI::Palette::kSecondaryButton;
    RectOf(*notThanks)->SetAnchoredPosition({0.f, -100.f});

    auto* window = root.AddComponent<RewardScreen>();
    window->cashText = cash;
    window->boxMovingPart = RectOf(*moving);
    window->boxObj = box;
    window->rewardObj = reward;
    window->rewardImage = prize;
    window->rewardAmountText = amount;
    window->boxPercentageText = percentage;
    window->boxFillImage = fill;
    window->buttonsObj = buttons;
    window->claimAdButton = claim;
    window->notThanksButton = notThanks;
}

void RewardScreen::Initialize() {
    auto& services = Infrastructure::AllServices::Container();
    UIScreenAnimated::Initialize();
    _currencyService = services.Single<MyServices::CurrencyService>();
    _rewardsService = services.Single<MyServices::RewardsService>();
    // FillRoutine brings the buttons back only when the box ends up full; after a partial fill the
    // window closes without them.
    if (buttonsObj)
        buttonsObj->SetActive(false);
    if (notThanksButton)
        notThanksButton->onClick.AddListener(LifeToken(), [this] { Continue(false); });
    if (_currencyService && cashText)
        _currencyService->AddCurrencyText(MyServices::CurrencyID::Cash, cashText);
    engine::StartCoroutine(*this, FillRoutine());
}

void RewardScreen::Show() {
    UIScreenAnimated::Show();
    if (!boxMovingPart)
        return;
    // Stops a slide still running, which would otherwise pull x away from the starting place set
    // next.
    engine::Tweens::Kill(boxMovingPart);
    SetAnchoredX(*boxMovingPart, kSlideDistance);
    SlideX(*boxMovingPart, 0.f, kSlideIn).SetEase(engine::Ease::OutSine);
}

// Completes only when both the slide and the base class's hide are done. A slide-in still under
// way is stopped first, and the box leaves from wherever that left it.
engine::Task RewardScreen::Hide() {
    engine::Task fade = UIScreenAnimated::Hide();
    if (boxMovingPart) {
        engine::Tweens::Kill(boxMovingPart);
        engine::Tween slide =
            SlideX(*boxMovingPart, -kSlideDistance, kSlideOut).SetEase(engine::Ease::InSine);
        co_await slide;
    }
    co_await fade;
}

// The value is a share, 0 for empty and 1 for full, and drives the bar and the text together so
// that they agree.
void RewardScreen::ShowProgress(float value) {
    if (boxFillImage)
        boxFillImage->SetFillAmount(value);
    if (boxPercentageText)
        boxPercentageText->text = Helpers::TextHelper::ToPercentageString(value);
}

// Picks the prize of the latest completed cycle. Returns null when the config, the player data or
// the rewards are missing, or when the cycle length is not positive and could not be divided by.
// The caller only borrows the pointer.
const Configs::Reward* RewardScreen::CycleReward() const {
    const Configs::MainGameConfig* config = dataService ? dataService->GetMainGameConfig() : nullptr;
    const Data::DataHolder* holder = dataService ? dataService->GetDataHolder() : nullptr;
    if (!config || !holder || config->levelRewardCycle <= 0)
        return nullptr;
    const auto& rewards = config->uiGeneralConfig.levelRewardsConfig.rewards;
    if (rewards.empty())
        return nullptr;
    // Before the first cycle is through there is no completed cycle: its prize is the first.
    const int k = std::max((holder->currentLevelCounter - 1) / config->levelRewardCycle - 1, 0);
    // With a cycle of 5, a counter of 6 gives 5 / 5 - 1 = 0, the first prize, and 11 gives 10 / 5
    // - 1 = 1, the second. A counter of 3 gives 0 - 1 = -1, which is raised to 0.
    return &Helpers::CalculationHelper::GetClampedListValue(rewards, k);
}

engine::Routine RewardScreen::FillRoutine() {
    const Configs::MainGameConfig* config = dataService ? dataService->GetMainGameConfig() : nullptr;
    const Data::DataHolder* holder = dataService ? dataService->GetDataHolder() : nullptr;
    if (!config || !holder || config->levelRewardCycle <= 0)
        co_return;
    const auto cycle = static_cast<float>(config->levelRewardCycle);
    // The counter is taken less one here and in CycleReward, so the bar and the prize are worked
    // out from the same number.
    const auto progress = static_cast<float>(
        Helpers::CalculationHelper::ToLevelCycledRewardProgress(holder->currentLevelCounter - 1));
    // The bar starts one level back: with a cycle of 5 and a progress of 3 it runs from 0.6 - 0.2
    // = 0.4 to 0.6.
    const float start = progress / cycle - 1.f / cycle;
    const float target = progress / cycle;
    ShowProgress(start);
    co_await engine::WaitForSeconds{kFillPause};
    engine::Tween fill =
        engine::Tweens::Float(start, target, kFillDuration, [this](float v) { ShowProgress(v); })
            .SetEase(engine::Ease::InOutSine)
            .SetTarget(this);
    co_await fill;
    // With a cycle of 5, a progress of 5 gives 1 and the prize is shown; a progress of 4 gives
    // 0.8, which is 0.2 short and so not full.
    if (std::abs(target - 1.f) < kFullTolerance) {
        // The buttons come up before the prize animation, so the player can leave without waiting
        // for it.
        if (buttonsObj)
            buttonsObj->SetActive(true);
        co_await GiveRewardRoutine();
    } else {
        // No prize this time: the filled bar stands for a moment, then the window leaves without a
        // tap.
        co_await engine::WaitForSeconds{kFillPause};
        Continue(false);
    }
}

engine::Routine RewardScreen::GiveRewardRoutine() {
    const Configs::Reward* reward = CycleReward();
    if (rewardAmountText && reward)
        rewardAmountText->text = Helpers::TextHelper::FormatReward(*reward);
    if (!rewardObj)
        co_return;
    // Scaled to zero while still inactive, so the prize does not flash at full size before it pops
    // up.
    rewardObj->transform().localScale = engine::Vec3(0.f);
    rewardObj->SetActive(true);
    engine::Tween pop =
        engine::Tweens::Scale(rewardObj->transform(), 1.f, kRewardPop).SetEase(engine::Ease::OutBack);
    if (boxObj) {
        // Both tweens are started before the first wait, so they overlap: the shrink takes 0.3 s
        // and the pop 0.5 s, and the whole swap lasts about 0.5 s instead of 0.8 s.
        engine::Tween shrink =
            engine::Tweens::Scale(boxObj->transform(), 0.f, kBoxShrink).SetEase(engine::Ease::InOutSine);
        co_await shrink;
        co_await pop;
        boxObj->SetActive(false);
    } else {
        co_await pop;
    }
}

// A second tap while the window is closing stops at the flag, so neither the close nor the ad is
// asked for twice.
void RewardScreen::Continue(bool withReward) {
    if (_continued)
        return;
    _continued = true;
    if (withReward) {
        if (_possibleReward && _rewardsService)
            _rewardsService->TakeReward(*_possibleReward);
        if (_currencyService && cashText)
            _currencyService->RemoveCurrencyText(MyServices::CurrencyID::Cash, cashText);
    }
    CloseItself();
    // Comes after the close and does not depend on withReward; without an ad manager the window
    // still closes, just with no ad.
    if (auto* ads = Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().adManager())
        ads->ShowInterstitialAd(Global::AdPlacement::interBetweenLevels);
}

} // namespace UI
