/*
 * Credits rewards to the currency service and, as a separate step, animates icons flying into a
 * balance text. DeclareOtherServices must run before Initialize, which reads the config through
 * the data service, and both must precede any payment or animation. RewardingRoutine starts the
 * icons one by one as tweens. The tween callbacks and the routine share a list of flights, which
 * tells the routine when it may write the final balance.
 */
#include "MyServices/Rewards/RewardsService.h"

#include "Configs/MainGameConfig.h"
#include "Helpers/ConvertHelper.h"
#include "Helpers/TextHelper.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Rewards/FloatingReward.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <fmt/format.h>
#include <memory>
#include <stdexcept>

namespace MyServices {

namespace {
// The flight of one icon: a burst around the centre, a pull into the balance, a quick shrink.
constexpr int kBurstRadiusMin = 30;
constexpr int kBurstRadiusMaxExclusive = 100;
constexpr float kFlightSeconds = 0.4f;
constexpr float kShrinkSeconds = 0.1f;
constexpr float kStaggerMinSeconds = 0.05f;
constexpr float kStaggerMaxSeconds = 0.1f;
} // namespace

void RewardsService::DeclareOtherServices() {
    auto& services = Infrastructure::AllServices::Container();
    _currencyService = services.Single<CurrencyService>();
    _dataService = services.Single<StaticDataService>();
    _screensService = services.Single<ScreensService>();
}

void RewardsService::Initialize() {
    Service::Initialize();
    const Configs::MainGameConfig& config = *_dataService->GetMainGameConfig();
    _rewardsConfig = &config.uiGeneralConfig.rewardsConfig;
    if (auto* engine = engine::Engine::CurrentOrNull())
        FloatingReward::RegisterDefaultTemplate(*engine, config.prefabsConfig.floatingReward);
}

void RewardsService::TakeReward(const Configs::Reward& reward) {
    switch (reward.rewardType) {
    case RewardType::Unknown:
        return;
    // The inner cast cuts off the fraction, so an amount of 12.9 pays 12.
    case RewardType::Cash:
        // Whole cash only; the screen that pays animates the balance itself, so no announcement.
        _currencyService->AddCurrency(CurrencyID::Cash, static_cast<float>(static_cast<int>(reward.amount)),
                                      nullptr, false);
        return;
    }
    // The switch has no default, so a value outside its cases ends up here instead of being
    // silently ignored.
    throw std::out_of_range(fmt::format("Reward type {0} cannot be paid", reward.rewardType));
}

void RewardsService::TakeRewards(const std::vector<Configs::Reward>& rewards) {
    // If one reward throws, those before it stay paid and those after it are not reached.
    for (const Configs::Reward& reward : rewards)
        TakeReward(reward);
}

engine::Routine RewardsService::RewardingRoutine(RewardType rewardType, engine::ui::Text* text,
                                                 float amount) {
    const CurrencyID currency = Helpers::ConvertHelper::ToCurrencyID(rewardType);
    // The count-up starts from the balance at this moment. For the last icon's value to agree with
    // the final text, the reward has to be paid after this read and before the routine ends.
    const float start = _currencyService->GetCurrencyAmount(currency);
    // The text may be destroyed while icons are in the air; the reference then yields null and the
    // updates are skipped.
    engine::Ref<engine::ui::Text> target(text);
    const Configs::RewardContent* content = _rewardsConfig->GetRewardContent(rewardType);
    if (!content)
        engine::Log::Error("uiGeneralConfig.rewardsConfig has no reward content for {0}", rewardType);

    // Missing content means no icons, and a packAmount of -1 means one icon per whole unit of the
    // amount. In that mode an amount of 3 flies 3 icons, while 250 is cut to 10 by the limit
    // below.
    const int pack = !content                    ? 0
                     : content->packAmount == -1 ? static_cast<int>(amount)
                                                 : content->packAmount;
    const int count = std::min(pack, kMaxFlyingIcons);
    engine::GameObject* layer = _screensService ? _screensService->UIVfxRoot() : nullptr;
    auto& random = engine::Random::Shared();
    // Per icon: its object and whether it has landed.
    struct Flight {
        engine::Ref<engine::GameObject> icon;
        bool landed = false;
    };
    // Held by shared pointer because each tween callback keeps its own copy, so the list remains
    // valid even if the routine's frame is gone before a tween completes.
    auto flights = std::make_shared<std::vector<Flight>>();
    // A negative pack size would turn into a huge size_t, hence the floor of 0; the loop below
    // then does not run either.
    flights->reserve(static_cast<size_t>(std::max(count, 0)));

    for (int i = 1; i <= count; ++i) {
        engine::GameObject* icon =
            layer ? layer->engine().Instantiate(
                        _dataService->GetMainGameConfig()->prefabsConfig.floatingReward, &layer->transform())
                  : nullptr;
        if (icon) {
            // content is not null here: without it count is 0 and the loop body is never entered.
            if (auto* floating = icon->GetComponent<FloatingReward>())
                floating->Init(*content);
            // The radius is a whole number from 30 to 99, scaled by a point inside the unit
            // circle, so an icon can start anywhere from the centre to 99 units out.
            const engine::Vec2 burst =
                random.InsideUnitCircle() *
                static_cast<float>(random.Range(kBurstRadiusMin, kBurstRadiusMaxExclusive));
            icon->transform().localPosition = engine::Vec3(burst, 0.f);
            // With a start of 100, an amount of 50 and 5 icons, the first landing shows 110 and
            // the fifth 150.
            const float value = start + amount / static_cast<float>(count) * static_cast<float>(i);
            // The target is read once at launch, so an icon does not follow a text that moves
            // later. Without a text the icon's own position serves, and the flight still
            // completes.
            const engine::Vec3 destination =
                target ? target->transform().Position() : icon->transform().Position();
            engine::Ref<engine::GameObject> iconRef(icon);
            const size_t index = flights->size();
            flights->push_back(Flight{iconRef, false});
            engine::Tweens::Move(icon->transform(), destination, kFlightSeconds)
                .SetEase(engine::Ease::InBack)
                .OnComplete([target, iconRef, value, rewardType, flights, index] {
                    (*flights)[index].landed = true;
                    if (engine::ui::Text* t = target.Get())
                        t->SetText(Helpers::TextHelper::FormatReward(value, rewardType));
                    // The flight already counts as landed before this shrink, so the routine does
                    // not wait for it. The object is destroyed only once the shrink is done.
                    if (engine::GameObject* arrived = iconRef.Get())
                        engine::Tweens::Scale(arrived->transform(), 0.f, kShrinkSeconds)
                            .OnComplete([iconRef] {
                                if (engine::GameObject* done = iconRef.Get())
                                    done->engine().Destroy(done);
                            });
                });
        }
        // There is no pause after the last icon. A failed icon still takes its pause, as this
        // check stands outside the block above.
        if (i < count)
            co_await engine::WaitForSeconds{random.Range(kStaggerMinSeconds, kStaggerMaxSeconds)};
    }
    // An icon whose object went early (its layer destroyed with it) never lands; it is not waited for.
    // Named rather than a temporary: GCC 12 destroys a co_await temporary holding a capturing lambda twice.
    engine::WaitUntil allLanded{[flights] {
        // all_of is true for an empty list, so with no icons the routine goes straight on to the
        // final text.
        return std::all_of(flights->begin(), flights->end(),
                           [](const Flight& f) { return f.landed || !f.icon; });
    }};
    co_await allLanded;
    // Writing the live balance replaces the last count-up value, including any rounding or other
    // change to the balance during the flight.
    if (engine::ui::Text* t = target.Get())
        t->SetText(
            Helpers::TextHelper::FormatReward(_currencyService->GetCurrencyAmount(currency), rewardType));
}

} // namespace MyServices
