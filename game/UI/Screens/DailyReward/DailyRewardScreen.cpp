/*
 * Builds the daily rewards popup from code and runs it: it shows the cycle's days, counts down to
 * the next reward and pays today's. Build makes the template and hands its parts to the component;
 * Initialize then fetches the services, attaches the listeners and spawns the days. Buttons, timer
 * and days are all drawn from the one stored DailyRewardData, so a change to it must be followed
 * by UpdateItems and UpdateButtons, as ClaimReward and the DayChanged listener do. Show and Hide
 * wrap the base screen's animation with a scaling of the panel, and OnClose takes back the texts
 * lent to the currency service.
 */
#include "UI/Screens/DailyReward/DailyRewardScreen.h"

#include "Configs/MainGameConfig.h"
#include "Configs/UIGeneralConfig.h"
#include "Data/DataHolder.h"
#include "Global/AdPlacement.h"
#include "Helpers/ConvertHelper.h"
#include "Helpers/TextHelper.h"
#include "Helpers/UIHelper.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/DailyReward/DailyRewardService.h"
#include "MyServices/Rewards/RewardsService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "UI/Screens/DailyReward/DailyRewardItem.h"
#include "UI/Shortcuts/ShortcutButton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Layout.h"

#include <algorithm>

namespace UI {
namespace daily_reward_screen {

using namespace engine::ui;

constexpr engine::Vec2 kDailyPanelSize{1000.f, 1120.f};
constexpr engine::Vec2 kCell{220.f, 270.f};
constexpr float kCellGap = 20.f;
// Build sizes the holder with this and PlaceItem wraps rows by it. Four columns take 4 * 220 + 3 *
// 20 = 940 points of the panel's 1000; a fifth would need 1180 and run over its sides.
constexpr int kColumns = 4;
constexpr engine::Vec2 kButtonSize{480.f, 130.f};
const engine::Color kShade{0.f, 0.f, 0.f, 0.65f};
const engine::Color kDailyPanelColor{0.08f, 0.10f, 0.15f, 1.f};
const engine::Color kClaimColor{0.20f, 0.62f, 0.30f, 1.f};
const engine::Color kDoneColor{0.25f, 0.28f, 0.34f, 1.f};
const engine::Color kCloseColor{0.22f, 0.27f, 0.36f, 1.f};
const engine::Color kCashColor{0.45f, 0.95f, 0.5f, 1.f};

} // namespace daily_reward_screen

// The component is added last, once the objects its fields point to exist. The texts and the days
// are only placeholders here: Initialize fills them when the popup opens.
void DailyRewardScreen::Build(engine::GameObject& root) {
    using namespace daily_reward_screen;
    root.AddComponent<RectTransform>()->Stretch();
    engine::Transform& t = root.transform();

    // The shade takes every touch, so nothing of the menu behind reacts while the popup is up.
    Image* shade = Controls::Picture(t, "Shade", "shape/rect", kShade);
    RectOf(*shade)->Stretch();

    Image* panel = Controls::Picture(t, "CentralPart", "shape/rounded", kDailyPanelColor, kDailyPanelSize);
    engine::Transform& p = panel->transform();

    Text* title = Controls::Label(p, "Title", "Daily Rewards", 66, TextAnchor::MiddleCenter, {700.f, 110.f});
    title->fontStyle = Text::FontStyle::Bold;
    title->raycastTarget = false;
    RectOf(*title)->Place({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -20.f}, {700.f, 110.f});

    Button* close = Controls::PushButton(p, "CloseButton", "", engine::Vec2(100.f), "shape/circle");
    close->gameObject().GetComponent<Image>()->color = kCloseColor;
    RectOf(*close)->Place({1.f, 1.f}, {1.f, 1.f}, {-24.f, -24.f}, engine::Vec2(100.f));
    ShortcutButton::Mark(*close, MyServices::InputAction::Back);
    Image* cross = Controls::Picture(close->transform(), "Icon", "icon/times", engine::Colors::White,
                                     engine::Vec2(56.f));
    // Pictures and labels laid over a button or the panel take no touches, so a press on the cross
    // lands on the button under it.
    cross->raycastTarget = false;

    // The balance the collected reward flies into.
    Image* balance =
        Controls::Picture(p, "Balance", "shape/rounded", engine::Color(0.f, 0.f, 0.f, 0.45f), {340.f, 84.f});
    balance->raycastTarget = false;
    RectOf(*balance)->Place({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -140.f}, {340.f, 84.f});
    Image* cashIcon =
        Controls::Picture(balance->transform(), "Icon", "icons/cash", kCashColor, engine::Vec2(64.f));
    cashIcon->raycastTarget = false;
    RectOf(*cashIcon)->Place({0.f, 0.5f}, {0.f, 0.5f}, {14.f, 0.f}, engine::Vec2(64.f));
    Text* cash =
        Controls::Label(balance->transform(), "Amount", "0", 46, TextAnchor::MiddleRight, {240.f, 84.f});
    cash->fontStyle = Text::FontStyle::Bold;
    cash->raycastTarget = false;
    RectOf(*cash)->Place({1.f, 0.5f}, {1.f, 0.5f}, {-18.f, 0.f}, {240.f, 84.f});

    // Room for two rows: 940 by 2 * 270 + 20 = 560 points. From 250 below the panel's top the
    // holder ends at 810, and the timer starts at 860. Up to eight days fit; a ninth would open a
    // third row across the timer and the buttons.
    const float gridWidth = kCell.x * kColumns + kCellGap * (kColumns - 1);
    const float gridHeight = kCell.y * 2.f + kCellGap;
    engine::GameObject* days = Controls::Element(p, "Days", {gridWidth, gridHeight});
    RectOf(*days)->Place({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -250.f}, {gridWidth, gridHeight});
    // The days are placed by PlaceItem: rows of kColumns, a shorter last row centred.

    Text* timer = Controls::Label(p, "TimerText", "", 42, TextAnchor::MiddleCenter, {900.f, 70.f});
    timer->raycastTarget = false;
    RectOf(*timer)->Place({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 190.f}, {900.f, 70.f});

    Button* claim = Controls::PushButton(p, "ClaimButton", "Claim", kButtonSize, "shape/rounded");
    claim->gameObject().GetComponent<Image>()->color = kClaimColor;
    RectOf(*claim)->Place({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 44.f}, kButtonSize);
    ShortcutButton::Mark(*claim, MyServices::InputAction::Primary);
    // The text is reached through the child named "Label", with no null check, so this relies on
    // PushButton giving its caption that name.
    claim->transform().Find("Label")->gameObject().GetComponent<Text>()->fontSize = 54;
    // In the claim button's place once today's reward is in: it only says when to come back.
    Button* collected =
        Controls::PushButton(p, "RwButton", "Come back tomorrow", kButtonSize, "shape/rounded");
    collected->gameObject().GetComponent<Image>()->color = kDoneColor;
    collected->interactable = false;
    RectOf(*collected)->Place({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 44.f}, kButtonSize);
    collected->transform().Find("Label")->gameObject().GetComponent<Text>()->fontSize = 40;
    // Both buttons stand on the same spot, so one has to be off. UpdateButtons makes the real
    // choice from the saved data.
    collected->gameObject().SetActive(false);

    auto* window = root.AddComponent<DailyRewardScreen>();
    // Cash is the one reward type given a text here. For another type GetDailyRewardText returns
    // null, and the reward is still paid, with no text handed to the flight.
    window->dailyRewardTexts.push_back({MyServices::RewardType::Cash, cash});
    window->timerText = timer;
    window->itemsHolder = days;
    window->rwButton = collected;
    window->claimButton = claim;
    window->centralPart = RectOf(*panel);
    window->closeButton = close;
}

// Looked up anew on each call instead of being kept in a field. Null when the data service or its
// holder is missing, so callers have to check, unless Initialize has done it for them.
Data::DailyRewardData* DailyRewardScreen::DailyRewardData() const {
    Data::DataHolder* holder = dataService ? dataService->GetDataHolder() : nullptr;
    return holder ? &holder->dailyRewardData : nullptr;
}

const Configs::DailyRewardDayConfig* DailyRewardScreen::CurrentDayConfig() const {
    const Data::DailyRewardData* data = DailyRewardData();
    if (!data || !_dailyRewardPackConfig)
        return nullptr;
    // The saved day counts from 1 and the list from 0: day 1 reads entry 0, and with seven days
    // configured day 7 reads entry 6. A counter of 0, or one past the end, gives null, and
    // ClaimReward then pays nothing.
    const int index = data->dayCounter - 1;
    const auto& days = _dailyRewardPackConfig->dayConfigs;
    return index >= 0 && index < static_cast<int>(days.size()) ? &days[static_cast<std::size_t>(index)]
                                                               : nullptr;
}

void DailyRewardScreen::Initialize() {
    UIScreenAnimated::Initialize();
    auto& services = Infrastructure::AllServices::Container();
    _dailyRewardService = services.Single<MyServices::DailyRewardService>();
    _rewardsService = services.Single<MyServices::RewardsService>();
    _currencyService = services.Single<MyServices::CurrencyService>();
    // Everything below, and the handlers attached there, relies on this check: ClaimReward and
    // PayRoutine use the rewards and currency services without testing them again.
    if (!_dailyRewardService || !_rewardsService || !_currencyService || !uiGeneralConfig ||
        !DailyRewardData()) {
        engine::Log::Error(
            "The daily rewards screen needs the daily reward, rewards, currency and static data services");
        return;
    }
    _dailyRewardPackConfig = &uiGeneralConfig->dailyRewardPackConfig;
    if (claimButton)
        claimButton->onClick.AddListener(LifeToken(), [this] { ClaimReward(); });
    if (closeButton)
        closeButton->onClick.AddListener(LifeToken(), [this] { CloseItself(); });
    // A new day while the popup is up: its days move on, and its claim comes back.
    _dailyRewardService->DayChanged.AddListener(LifeToken(), [this] {
        // The day items already exist and hold a pointer to the same data, so they are refreshed
        // in place and not spawned again.
        UpdateItems();
        UpdateButtons();
    });
    // The routine writes the timer's line once a second. UpdateButtons writes it too, so a claim
    // or a new day shows at once and does not wait for the next tick.
    engine::StartCoroutine(*this, TimerRoutine());
    UpdateButtons();
    SpawnItems();
    for (const DailyRewardText& entry : dailyRewardTexts) {
        if (!entry.text)
            continue;
        const MyServices::CurrencyID id = Helpers::ConvertHelper::ToCurrencyID(entry.rewardType);
        _currencyService->AddCurrencyText(id, entry.text);
        // Remembered as the exact pair that was registered, so OnClose can remove the same ones
        // even if dailyRewardTexts has changed by then.
        _registeredTexts.emplace_back(id, entry.text);
    }
    if (auto* ads = Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().adManager())
        ads->ShowInterstitialAd(Global::AdPlacement::interPopup);
}

void DailyRewardScreen::ShowTimer() {
    const Data::DailyRewardData* data = DailyRewardData();
    if (!timerText || !_dailyRewardService || !data)
        return;
    // A countdown while today's reward still waits would read as if nothing were to be had until then.
    timerText->text =
        data->claimedToday
            ? "Next reward in " + Helpers::TextHelper::FormatTime(_dailyRewardService->CurrentTimer(), true)
            : std::string(kRewardReadyText);
}

engine::Routine DailyRewardScreen::TimerRoutine() {
    while (true) {
        ShowTimer();
        co_await engine::WaitForSeconds{1.f};
    }
}

// Can be called again: the old items are cleared first, so days are never doubled. The saved data
// is dereferenced without a check, so it must exist, which Initialize has made sure of before
// calling.
void DailyRewardScreen::SpawnItems() {
    Helpers::UIHelper::ClearItems(_dailyRewardItems);
    if (!itemsHolder || !_dailyRewardPackConfig || !uiGeneralConfig)
        return;
    Data::DailyRewardData* data = DailyRewardData();
    const auto& days = _dailyRewardPackConfig->dayConfigs;
    for (std::size_t i = 0; i < days.size(); ++i) {
        engine::GameObject* spawned = engine().Instantiate(rewardItemPref, &itemsHolder->transform());
        auto* item = spawned ? spawned->GetComponent<DailyRewardItem>() : nullptr;
        if (!item) {
            engine::Log::Error("The daily reward template '{0}' makes no day item", rewardItemPref);
            // An object without the day component is of no use and is removed. The loop stops
            // there because the remaining days come from the same template and would fail alike;
            // days spawned earlier stay.
            if (spawned)
                engine().Destroy(spawned);
            return;
        }
        // Object names count from 1, "Day1" onwards, while PlaceItem and Init get the index from
        // 0.
        spawned->name = "Day" + std::to_string(i + 1);
        PlaceItem(*spawned, static_cast<int>(i), static_cast<int>(days.size()));
        item->Init(days[i], uiGeneralConfig->rewardsConfig, *data, static_cast<int>(i));
        _dailyRewardItems.push_back(item);
    }
}

void DailyRewardScreen::PlaceItem(engine::GameObject& item, int index, int count) {
    using namespace daily_reward_screen;
    auto* rect = engine::ui::RectOf(item);
    if (!rect)
        return;
    const int row = index / kColumns;
    // The number of days in this row, which is what centres a short one. With 7 days, index 4 is
    // in row 1, where min(4, 7 - 4) = 3 days stand. Its column is 0 - 1 = -1, so it sits at x =
    // -240 and y = -290, and the next two follow at x = 0 and 240. A full row starts at -1.5 * 240
    // = -360.
    const int inRow = std::min(kColumns, count - row * kColumns);
    const float column = static_cast<float>(index % kColumns) - static_cast<float>(inRow - 1) * 0.5f;
    rect->Place({0.5f, 1.f}, {0.5f, 1.f},
                {column * (kCell.x + kCellGap), -static_cast<float>(row) * (kCell.y + kCellGap)}, kCell);
}

void DailyRewardScreen::UpdateItems() {
    for (DailyRewardItem* item : _dailyRewardItems)
        if (item)
            item->UpdateItem();
}

// Both buttons follow the same flag in opposite senses, so just one of them shows. Without data
// they stay as they are.
void DailyRewardScreen::UpdateButtons() {
    const Data::DailyRewardData* data = DailyRewardData();
    if (!data)
        return;
    if (rwButton)
        rwButton->gameObject().SetActive(data->claimedToday);
    if (claimButton)
        claimButton->gameObject().SetActive(!data->claimedToday);
    ShowTimer();
}

const DailyRewardText* DailyRewardScreen::GetDailyRewardText(MyServices::RewardType rewardType) const {
    for (const DailyRewardText& entry : dailyRewardTexts)
        if (entry.rewardType == rewardType)
            return &entry;
    return nullptr;
}

void DailyRewardScreen::ClaimReward() {
    Data::DailyRewardData* data = DailyRewardData();
    const Configs::DailyRewardDayConfig* day = CurrentDayConfig();
    // The button is hidden once collected; a second press in the same frame pays nothing more.
    if (!data || !day || data->claimedToday)
        return;
    // Set before anything is paid, since this flag is what turns a second press away. The
    // refreshes after it read the flag, so they have to come later.
    data->claimedToday = true;
    UpdateItems();
    UpdateButtons();
    // A copy, so the payment does not depend on the configuration entry once the claim is under
    // way.
    const Configs::Reward reward = day->reward;
    const DailyRewardText* target = GetDailyRewardText(reward.rewardType);
    // The icons count up from the balance before the payment, so the flight starts first.
    engine::StartCoroutine(*this,
                           PayRoutine(reward.rewardType, target ? target->text : nullptr, reward.amount));
    _rewardsService->TakeReward(reward);
}

// The arguments are taken by value because the routine goes on after ClaimReward has returned.
engine::Routine DailyRewardScreen::PayRoutine(MyServices::RewardType rewardType, engine::ui::Text* text,
                                              float amount) {
    co_await _rewardsService->RewardingRoutine(rewardType, text, amount);
    // The payment is not announced (the flight shows it), so every other display of the balance, the
    // menu's own among them, catches up once the icons are in.
    _currencyService->UpdateCurrentTexts(Helpers::ConvertHelper::ToCurrencyID(rewardType));
}

void DailyRewardScreen::Show() {
    // Shrunk to nothing before the base class shows the screen; otherwise the panel could be seen
    // at full size before its own animation begins.
    if (centralPart)
        centralPart->transform().localScale = engine::Vec3(0.f);
    UIScreenAnimated::Show();
    if (!centralPart)
        return;
    engine::Ref<engine::ui::RectTransform> panel(centralPart);
    // The shade gets the first half of the time and the panel pops up in the second. With a
    // duration of 0.4 s it waits 0.2 s and then grows for 0.2 s.
    const float half = ShowDuration() * 0.5f;
    // A shrink left over from Hide would pull the scale the other way. Kill finds it because both
    // tweens name centralPart as their target.
    engine::Tweens::Kill(centralPart);
    engine::Tweens::Scale(centralPart->transform(), 1.f, half)
        .SetDelay(half)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(centralPart);
}

// The reverse of Show: the panel shrinks during the first half, and only then does the base class
// hide the rest.
engine::Task DailyRewardScreen::Hide() {
    engine::Ref<DailyRewardScreen> self(this);
    const float half = ShowDuration() * 0.5f;
    if (centralPart) {
        engine::Tweens::Kill(centralPart);
        engine::Tweens::Scale(centralPart->transform(), 0.f, half)
            .SetEase(engine::Ease::InBack)
            .SetTarget(centralPart);
    }
    // The delay takes whole milliseconds, so 0.2 s becomes 200. The screen may be destroyed during
    // the wait, hence the check of self before any member is used again.
    co_await engine::Delay{static_cast<int>(half * 1000.f)};
    if (!self)
        co_return;
    engine::Task fade = UIScreenAnimated::Hide();
    co_await fade;
}

// The currency service holds pointers to this window's texts, so they have to be withdrawn before
// the texts go. Clearing the list makes a second call do nothing.
void DailyRewardScreen::OnClose() {
    if (!_currencyService)
        return;
    for (const auto& [id, text] : _registeredTexts)
        _currencyService->RemoveCurrencyText(id, text);
    _registeredTexts.clear();
}

} // namespace UI
