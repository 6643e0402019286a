/*
 * Pays out level rewards, turns experience into ranks, and does the level-cycle and ballistic
 * arithmetic. It keeps no state of its own: balances go through the currency service, while limits
 * and cycle lengths are read from the main configuration on each call. Broken configuration values
 * are logged and answered with a harmless result, so a bad entry does not stop the game.
 */
#include "Helpers/CalculationHelper.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace Helpers {

namespace {

// The result is dereferenced unchecked, here and in Currencies(), so both services must be
// registered before a helper that uses them is called.
MyServices::StaticDataService& DataService() {
    return *Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
}

MyServices::CurrencyService& Currencies() {
    return *Infrastructure::AllServices::Container().Single<MyServices::CurrencyService>();
}

} // namespace

void CalculationHelper::ClaimLevelRewards(const MyServices::LevelRewards& levelRewards,
                                          Data::DataHolder* customDataHolder) {
    auto& currencies = Currencies();
    currencies.AddCurrency(MyServices::CurrencyID::Cash, static_cast<float>(levelRewards.enemiesCashAmount),
                           customDataHolder, true);
    currencies.AddCurrency(MyServices::CurrencyID::Gem, static_cast<float>(levelRewards.gemsAmount),
                           customDataHolder, true);
    ClaimXp(static_cast<float>(levelRewards.TotalXpAmount()), customDataHolder);
}

void CalculationHelper::ClaimXp(float amount, Data::DataHolder* customDataHolder) {
    auto& dataService = DataService();
    // Balance and rank must come from the same holder, so the choice between custom and live data
    // is made once and passed to each currency call below.
    Data::DataHolder& target = customDataHolder ? *customDataHolder : *dataService.GetDataHolder();
    const std::vector<int>& requiredXp = dataService.GetMainGameConfig()->ranksPackConfig.requiredXp;
    auto& currencies = Currencies();

    currencies.AddCurrency(MyServices::CurrencyID::Xp, amount, &target, true);
    // The experience is already credited at this point and stays banked. Leaving here also keeps
    // GetClampedListValue from throwing on an empty list.
    if (requiredXp.empty()) {
        engine::Log::Error("ranksPackConfig.requiredXp is empty: experience cannot raise the rank");
        return;
    }
    // With requirements {100, 200}, rank index 0 and 350 experience, the loop spends 100, then
    // 200, and stops at index 2 with 50 left. Index 2 is past the list, so the last requirement,
    // 200, applies again.
    while (true) {
        const int need = GetClampedListValue(requiredXp, target.currentRankIndex);
        if (need <= 0) {
            // A free rank would be granted forever; refuse the broken entry instead of hanging.
            engine::Log::Error(
                "ranksPackConfig.requiredXp[{0}] is {1}: every requirement must be positive",
                std::min<size_t>(static_cast<size_t>(target.currentRankIndex), requiredXp.size() - 1), need);
            return;
        }
        if (currencies.GetCurrencyAmount(MyServices::CurrencyID::Xp, &target) < static_cast<float>(need))
            return;
        ++target.currentRankIndex;
        currencies.AddCurrency(MyServices::CurrencyID::Xp, -static_cast<float>(need), &target, true);
    }
}

int CalculationHelper::ToCycleLevel(int level) {
    const auto& config = *DataService().GetMainGameConfig();
    const int n = static_cast<int>(config.levelConfigs.size());
    const int s = config.levelCyclingStartLevelNumber;
    if (level <= n)
        return 0;
    if (n - s <= 0) {
        engine::Log::Error("levelCyclingStartLevelNumber {0} must be below the number of levelConfigs ({1})",
                           s, n);
        return 0;
    }
    // With 30 level configurations and a start number of 10, the divisor is 20: level 31 gives 0 +
    // 1 = 1, and level 50 gives 1 + 1 = 2.
    return static_cast<int>(std::floor(static_cast<double>(level - n) / static_cast<double>(n - s))) + 1;
}

int CalculationHelper::ToLevelCycledRewardProgress(int value) {
    const int r = DataService().GetMainGameConfig()->levelRewardCycle;
    if (r <= 0) {
        engine::Log::Error("levelRewardCycle is {0}: it must be positive", r);
        return 1;
    }
    const int p = value % r;
    // A remainder of 0 stands for the last step of the cycle: with a cycle of 5, value 5 gives 5
    // and value 6 gives 1.
    return p == 0 ? r : p;
}

float CalculationHelper::RandomInRange(engine::Vec2 range) {
    return engine::Random::Shared().Range(range.x, range.y);
}

int CalculationHelper::ToMilliseconds(float seconds) {
    // The cast drops the fraction instead of rounding, so 1.9996 seconds become 1999.
    return static_cast<int>(seconds * 1000.f);
}

engine::Vec3 CalculationHelper::CalculateCenterPosition(const std::vector<engine::Transform*>& objects) {
    engine::Vec3 sum(0.f);
    int count = 0;
    for (const engine::Transform* object : objects) {
        if (!object)
            continue;
        sum += object->Position();
        ++count;
    }
    // Null entries count neither in the sum nor in the divisor; with no usable object the result
    // is the zero vector.
    return count > 0 ? sum / static_cast<float>(count) : sum;
}

float CalculationHelper::CalculateAcceleration(float initSpeed, float time, float dis) {
    // Solves dis = initSpeed * time + a * time² / 2 for a. Covering 10 in 2 seconds from speed 2
    // gives 5 - 2 = 3. `time` must not be zero.
    return 2.f * dis / (time * time) - 2.f * initSpeed / time;
}

engine::Vec3 CalculationHelper::CalculateBulletForce(engine::Vec3 initialPoint, engine::Vec3 targetPoint,
                                                     float angle) {
    return CalculateBulletForce(initialPoint, targetPoint, angle, engine::Physics::Gravity().y);
}

engine::Vec3 CalculationHelper::CalculateBulletForce(engine::Vec3 initialPoint, engine::Vec3 targetPoint,
                                                     float angle, float gravity) {
    // Degrees become radians and the sign is dropped, so -30 fires like 30. The angle must stay
    // below 90, since the speed formula divides by its cosine.
    const float theta = std::abs(angle) * 0.017453292f;
    const float g = std::abs(gravity);
    const float d = std::abs(initialPoint.y - targetPoint.y);
    const float dx = initialPoint.x - targetPoint.x;
    const float dz = initialPoint.z - targetPoint.z;
    const float e = std::sqrt(dx * dx + dz * dz);

    engine::Vec3 raised = targetPoint;
    // For a target below the muzzle, adding d brings the aim point level with it, and e *
    // tan(theta) then lifts the direction to exactly the launch angle.
    raised.y += d + e * std::tan(theta);
    engine::Vec3 direction = raised - initialPoint;
    const float length = glm::length(direction);
    direction = length > 0.00001f ? direction / length : engine::Vec3(0.f);

    const float denominator = 2.f * d * std::cos(theta) + 2.f * e * std::sin(theta);
    // A target on the muzzle itself: nothing to throw at.
    if (denominator <= 0.f)
        return engine::Vec3(0.f);
    // At 45 degrees, with no height difference, a distance of 10 and gravity 10, this gives a
    // speed of 10, whose range 10² / 10 is again 10.
    const float speed = e * std::sqrt(g) * std::sqrt(1.f / std::cos(theta)) / std::sqrt(denominator);
    return direction * speed;
}

} // namespace Helpers
