/*
 * Builds and drives one day's cell in the daily reward screen: its prize, amount, day label, glow
 * for today and shade for a collected day. Build creates the objects and wires them to the
 * component, and Init then binds the cell to a day's config and the shared reward progress. Init
 * ends with UpdateItem, which can be called again whenever that progress changes, since it reads
 * the current day and claimed flag afresh and gets the claimed state from IsClaimed.
 */
#include "UI/Screens/DailyReward/DailyRewardItem.h"

#include "Configs/DailyRewardPackConfig.h"
#include "Configs/RewardsConfig.h"
#include "Data/DataHolder.h"
#include "Helpers/TextHelper.h"
#include "UI/Misc/RotatingObject.h"
#include "UI/Screens/Menu/MenuSprites.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Layout.h"

#include <fmt/format.h>

namespace UI {
namespace daily_reward_item {

using namespace engine::ui;

constexpr engine::Vec2 kSize{220.f, 270.f};
const engine::Color kDayColor{0.16f, 0.20f, 0.28f, 1.f};
const engine::Color kShineColor{1.f, 0.9f, 0.5f, 0.3f};
const engine::Color kTodayGlow{0.98f, 0.62f, 0.12f, 0.45f};
const engine::Color kClaimedShade{0.f, 0.f, 0.f, 0.55f};
const engine::Color kCheckColor{0.45f, 0.95f, 0.5f, 1.f};

} // namespace daily_reward_item

void DailyRewardItem::Build(engine::GameObject& root) {
    using namespace daily_reward_item;
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetSizeDelta(kSize);
    // States the cell's size as its preferred size too, so a layout group that holds the cell can
    // keep it at 220 by 270.
    auto* layout = root.AddComponent<LayoutElement>();
    layout->preferredWidth = kSize.x;
    layout->preferredHeight = kSize.y;
    Image* background = root.AddComponent<Image>();
    background->SetSprite("shape/rounded");
    background->color = kDayColor;
    // Off here and on every picture and label below, so the cell itself takes no press.
    background->raycastTarget = false;
    // The order of creation is the drawing order: the glow comes first to lie behind the prize,
    // and the claimed shade last to cover everything.
    engine::Transform& t = root.transform();

    // Today: the day glows, with a slow shine turning behind its prize.
    Image* today = Controls::Picture(t, "Today", "shape/rounded", kTodayGlow, kSize);
    today->raycastTarget = false;
    RectOf(*today)->Stretch();
    Image* shine =
        Controls::Picture(today->transform(), "Shine", "icon/sun-o", kShineColor, engine::Vec2(180.f));
    shine->raycastTarget = false;
    RectOf(*shine)->SetAnchoredPosition({0.f, 8.f});
    shine->gameObject().AddComponent<RotatingObject>()->speed = 40.f;

    Text* day = Controls::Label(t, "DayText", "", 34, TextAnchor::MiddleCenter, {kSize.x, 50.f});
    day->raycastTarget = false;
    RectOf(*day)->Place({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -8.f}, {kSize.x, 50.f});
    Image* prize = Controls::Picture(t, "Icon", "icons/cash", engine::Color(0.45f, 0.95f, 0.5f, 1.f),
                                     engine::Vec2(100.f));
    prize->raycastTarget = false;
    RectOf(*prize)->SetAnchoredPosition({0.f, 8.f});
    Text* amount = Controls::Label(t, "AmountText", "", 44, TextAnchor::MiddleCenter, {kSize.x, 60.f});
    amount->fontStyle = Text::FontStyle::Bold;
    amount->raycastTarget = false;
    RectOf(*amount)->Place({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 10.f}, {kSize.x, 60.f});

    // Over the whole day once it was collected: a shade and a tick, the texts still readable beneath.
    Image* claimed = Controls::Picture(t, "Claimed", "shape/rounded", kClaimedShade, kSize);
    claimed->raycastTarget = false;
    RectOf(*claimed)->Stretch();
    Image* check =
        Controls::Picture(claimed->transform(), "Check", "icon/check", kCheckColor, engine::Vec2(90.f));
    check->raycastTarget = false;
    RectOf(*check)->SetAnchoredPosition({0.f, 8.f});
    // Hidden until UpdateItem decides; the glow is left active here and gets its state from the
    // same call.
    claimed->gameObject().SetActive(false);

    auto* item = root.AddComponent<DailyRewardItem>();
    item->icon = prize;
    item->bg = background;
    item->amountText = amount;
    item->dayText = day;
    item->claimedObj = &claimed->gameObject();
    item->todayObj = &today->gameObject();
}

// Earlier days count as claimed, and the current one joins them once today's reward is taken. With
// current day 3, day 2 is claimed either way, day 3 only if claimedToday is set (3 < 4), and day 4
// never.
bool DailyRewardItem::IsClaimed(int dayNumber, int currentDay, bool claimedToday) {
    return dayNumber < currentDay + (claimedToday ? 1 : 0);
}

// Keeps the addresses of its arguments, not copies, so the configs and the progress data must
// outlive the cell.
void DailyRewardItem::Init(const Configs::DailyRewardDayConfig& dayConfig,
                           const Configs::RewardsConfig& rewardsConfig,
                           Data::DailyRewardData& dailyRewardData, int index) {
    _dayConfig = &dayConfig;
    _rewardsConfig = &rewardsConfig;
    _dailyRewardData = &dailyRewardData;
    // The index counts from 0 and days from 1, so index 0 becomes "Day 1" and compares directly
    // with the saved dayCounter.
    _dayCounter = index + 1;
    const Configs::Reward& reward = dayConfig.reward;
    if (icon) {
        // A reward type without content is logged and the cell keeps the icon it already had; the
        // texts are still filled in.
        if (const Configs::RewardContent* content = rewardsConfig.GetRewardContent(reward.rewardType))
            SetSpriteIfKnown(*icon, content->icon, {});
        else
            engine::Log::Error("uiGeneralConfig.rewardsConfig has no reward content for {0}",
                               reward.rewardType);
    }
    if (amountText)
        amountText->text = Helpers::TextHelper::FormatReward(reward.amount, reward.rewardType);
    if (dayText)
        dayText->text = fmt::format("Day {0}", _dayCounter);
    // Must come last, as it needs the day number and the progress pointer set above.
    UpdateItem();
}

void DailyRewardItem::UpdateItem() {
    // Before Init there is no progress to compare with, so an early call changes nothing.
    if (!_dailyRewardData)
        return;
    const bool claimed = IsClaimed(_dayCounter, _dailyRewardData->dayCounter, _dailyRewardData->claimedToday);
    if (claimedObj)
        claimedObj->SetActive(claimed);
    // The glow marks a reward still waiting. Once day 3 is claimed while the counter is still 3,
    // its shade replaces the glow and no day is lit.
    if (todayObj)
        todayObj->SetActive(_dayCounter == _dailyRewardData->dayCounter && !claimed);
}

} // namespace UI
