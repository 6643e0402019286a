#pragma once
#include "MyServices/Currency/CurrencyID.h"
#include "MyServices/Rewards/LevelRewards.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace Data {
struct DataHolder;
}

namespace Helpers {

// The game's arithmetic that several systems share: level rewards and experience, where the player is in
// the repeating level cycle, and small numeric and geometric helpers.
class CalculationHelper {
public:
    // ---- Rewards and ranks ----

    // The rewards of a finished level as its targets counter reckons them. `counter` is anything with
    // GetRewardAmount(CurrencyID) -> int (the level's targets counter).
    template <class TCounter> static MyServices::LevelRewards CalculateLevelRewards(const TCounter& counter);
    // Cash, then gems, then experience (with rank-ups) into `customDataHolder`, or the live data.
    static void ClaimLevelRewards(const MyServices::LevelRewards& levelRewards,
                                  Data::DataHolder* customDataHolder = nullptr);
    // Adds experience and raises the rank as many times as it pays for, each rank-up spending its
    // requirement.
    static void ClaimXp(float amount, Data::DataHolder* customDataHolder = nullptr);

    // ---- Level cycle ----

    // 0 while the counter is within the authored levels, then 1, 2, ... for each pass through the
    // repeating part of the level list.
    static int ToCycleLevel(int level);
    // Where `value` (levels won) sits in the reward-box cycle: 1..levelRewardCycle.
    static int ToLevelCycledRewardProgress(int value);

    // ---- Small helpers ----

    // list[index], or the last element for an index at or past the end (ranks beyond the list repeat
    // the last one). An empty list or a negative index is refused.
    template <class T> static const T& GetClampedListValue(const std::vector<T>& list, int index);
    template <class T> static const T& RandomInList(const std::vector<T>& list);
    static float RandomInRange(engine::Vec2 range);
    static int ToMilliseconds(float seconds);
    static engine::Vec3 CalculateCenterPosition(const std::vector<engine::Transform*>& objects);
    // The constant acceleration that covers `dis` in `time` when starting at `initSpeed`.
    static float CalculateAcceleration(float initSpeed, float time, float dis);
    // Launch velocity of a ballistic round fired at `angle` degrees above the horizontal towards
    // `targetPoint` under the running engine's gravity; the height difference always counts as if the
    // target lay below the muzzle.
    static engine::Vec3 CalculateBulletForce(engine::Vec3 initialPoint, engine::Vec3 targetPoint,
                                             float angle);
    // The same under a gravity of magnitude `gravity`.
    static engine::Vec3 CalculateBulletForce(engine::Vec3 initialPoint, engine::Vec3 targetPoint, float angle,
                                             float gravity);
};

template <class TCounter>
MyServices::LevelRewards CalculationHelper::CalculateLevelRewards(const TCounter& counter) {
    MyServices::LevelRewards rewards;
    rewards.enemiesXpAmount = counter.GetRewardAmount(MyServices::CurrencyID::Xp);
    rewards.enemiesCashAmount = counter.GetRewardAmount(MyServices::CurrencyID::Cash);
    rewards.gemsAmount = counter.GetRewardAmount(MyServices::CurrencyID::Gem);
    rewards.baseXpAmount = 0;
    return rewards;
}

template <class T> const T& CalculationHelper::GetClampedListValue(const std::vector<T>& list, int index) {
    if (list.empty())
        throw std::invalid_argument("GetClampedListValue: the list is empty");
    if (index < 0)
        throw std::out_of_range("GetClampedListValue: negative index " + std::to_string(index));
    const auto i = static_cast<std::size_t>(index);
    return i < list.size() ? list[i] : list.back();
}

template <class T> const T& CalculationHelper::RandomInList(const std::vector<T>& list) {
    if (list.empty())
        throw std::invalid_argument("RandomInList: the list is empty");
    return list[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(list.size())))];
}

} // namespace Helpers
