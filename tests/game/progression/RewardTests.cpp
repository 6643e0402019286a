/*
 * Checks how rewards reach the cash balance and how flying icons count a text up to it. Paying and
 * showing are separate calls: TakeReward changes the balance, while RewardingRoutine, started as a
 * coroutine on a screen object, spawns FloatingReward icons under the effects layer that update
 * the text as they land. The animation tests make both calls, then step frames and sample the
 * layer and the text.
 */
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Rewards/FloatingReward.h"
#include "MyServices/Rewards/RewardsService.h"
#include "MyServices/Screens/ScreensService.h"
#include "ProgressionFixture.h"
#include "engine/async/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>
#include <vector>

using MyServices::CurrencyID;
using MyServices::RewardType;

namespace progression_test {
namespace {

// The amount keeps its fraction here; cutting it to a whole number is left to the rewards service.
Configs::Reward Cash(float amount) {
    Configs::Reward reward;
    reward.rewardType = RewardType::Cash;
    reward.amount = amount;
    return reward;
}

class RewardTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        RegisterProgressionServices();
        rewards = Get<MyServices::RewardsService>();
        currencies = Get<MyServices::CurrencyService>();
        screens = Get<MyServices::ScreensService>();
    }
    MyServices::RewardsService* rewards = nullptr;
    MyServices::CurrencyService* currencies = nullptr;
    MyServices::ScreensService* screens = nullptr;
};

TEST_F(RewardTest, CashIsPaidInWholeNumbersWithoutAnAnnouncement) {
    int announced = 0;
    currencies->CurrencyAdded.AddListener([&](CurrencyID) { ++announced; });
    // 99.7 has to be cut to 99: 99 + 0 + 1 = 100, where rounding to the nearest would end on 101.
    // The default reward in the middle adds no cash.
    rewards->TakeRewards({Cash(99.7f), Configs::Reward{}, Cash(1.f)});
    EXPECT_EQ(currencies->GetCurrencyAmount(CurrencyID::Cash), 100.f);
    EXPECT_EQ(announced, 0);

    Configs::Reward strange;
    // The cast forces in a value the service has no payment for, which must throw rather than be
    // skipped.
    strange.rewardType = static_cast<RewardType>(5);
    EXPECT_THROW(rewards->TakeReward(strange), std::out_of_range);
}

// The icon counts are members because Fly returns the texts alone. GoogleTest builds a new fixture
// object per test, so they start from zero.
class RewardingRoutineTest : public RewardTest {
protected:
    // Runs the routine for `amount` (paying it, as the daily screen does) and returns every text the
    // balance showed, in order, plus what the effects layer held meanwhile.
    std::vector<std::string> Fly(int packAmount, float amount) {
        // The pack size is tuned before the routine starts, since it decides how many icons share
        // the amount.
        Config().uiGeneralConfig.rewardsConfig.rewardContents.at(0).packAmount = packAmount;
        // A known balance makes the expected texts easy to derive.
        currencies->SetCurrencyAmount(CurrencyID::Cash, 100.f);
        auto* textObject = Engine().CreateGameObject("CashText", &screens->UIRoot()->transform());
        textObject->AddComponent<engine::ui::RectTransform>();
        textObject->transform().SetPosition({500.f, 1800.f, 0.f});
        auto* text = textObject->AddComponent<engine::ui::Text>();
        auto* screen = Engine().CreateGameObject("DailyRewardsScreen");

        engine::StartCoroutine(*screen, rewards->RewardingRoutine(RewardType::Cash, text, amount));
        // Paid straight after the start, with no frame in between, so the balance is already final
        // while the text is still counting.
        rewards->TakeReward(Cash(amount));

        std::vector<std::string> shown;
        engine::GameObject* layer = screens->UIVfxRoot();
        // 180 frames are three seconds of game time. The sample is taken before stepping, so frame
        // 0 shows what the coroutine did as it was started.
        for (int frame = 0; frame < 180; ++frame) {
            const int icons =
                static_cast<int>(layer->GetComponentsInChildren<MyServices::FloatingReward>().size());
            maxIcons = std::max(maxIcons, icons);
            if (frame == 0)
                iconsAtStart = icons;
            // A text is recorded when it differs from the last one, so the frames between two
            // landings do not repeat it.
            if (!text->text.empty() && (shown.empty() || shown.back() != text->text))
                shown.push_back(text->text);
            StepFrames(1);
        }
        iconsAtEnd = static_cast<int>(layer->GetComponentsInChildren<MyServices::FloatingReward>().size());
        return shown;
    }
    int maxIcons = 0;
    int iconsAtStart = 0;
    int iconsAtEnd = 0;
};

TEST_F(RewardingRoutineTest, EachIconCountsItsShareUpAndTheTextEndsOnTheBalance) {
    // 30 split over 3 icons is 10 per icon, counted up from 100.
    EXPECT_EQ(Fly(3, 30.f), (std::vector<std::string>{"110", "120", "130"}));
    EXPECT_EQ(iconsAtStart, 1) << "the icons start one after another";
    EXPECT_EQ(maxIcons, 3);
    EXPECT_EQ(iconsAtEnd, 0) << "every icon is gone once it has landed";
}

TEST_F(RewardingRoutineTest, AnUnsetPackFliesOneIconPerUnitUpToTen) {
    std::vector<std::string> expected;
    // 250 units are capped at 10 icons carrying 25 each, so the texts run from 125 to 350.
    for (int i = 1; i <= 10; ++i)
        expected.push_back(std::to_string(100 + 25 * i));
    EXPECT_EQ(Fly(-1, 250.f), expected);
    // An upper bound is enough here, because icons start one after another and early ones may land
    // before the last has started.
    EXPECT_LE(maxIcons, MyServices::RewardsService::kMaxFlyingIcons);
    EXPECT_EQ(iconsAtEnd, 0);
}

TEST_F(RewardingRoutineTest, AnIconLandsOnTheText) {
    Config().uiGeneralConfig.rewardsConfig.rewardContents.at(0).packAmount = 1;
    auto* textObject = Engine().CreateGameObject("CashText", &screens->UIRoot()->transform());
    textObject->AddComponent<engine::ui::RectTransform>();
    textObject->transform().SetPosition({500.f, 1800.f, 0.f});
    auto* text = textObject->AddComponent<engine::ui::Text>();
    auto* screen = Engine().CreateGameObject("Screen");
    engine::StartCoroutine(*screen, rewards->RewardingRoutine(RewardType::Cash, text, 5.f));
    // No frame has been stepped yet: the coroutine spawns its first icon while it is being
    // started.
    auto icons = screens->UIVfxRoot()->GetComponentsInChildren<MyServices::FloatingReward>();
    ASSERT_EQ(icons.size(), 1u);
    engine::GameObject* icon = &icons[0]->gameObject();
    const engine::Vec3 from = icon->transform().Position();
    // The local position is relative to the layer, so its length is the distance from the layer's
    // origin.
    const float burst = glm::length(engine::Vec2(icon->transform().localPosition));
    EXPECT_LT(burst, 100.f) << "it bursts out near the layer's centre";
    StepFrames(3);
    // The in-back ease first pulls the icon away from the text before it flies in.
    EXPECT_GT(glm::distance(icon->transform().Position(), engine::Vec3(500.f, 1800.f, 0.f)),
              glm::distance(from, engine::Vec3(500.f, 1800.f, 0.f)));
    // The payment falls while the icon is still in flight, and the text must still end on the new
    // balance of 5.
    rewards->TakeReward(Cash(5.f));
    StepFrames(30);
    EXPECT_EQ(text->text, "5");
    EXPECT_TRUE(screens->UIVfxRoot()->GetComponentsInChildren<MyServices::FloatingReward>().empty());
}

} // namespace
} // namespace progression_test
