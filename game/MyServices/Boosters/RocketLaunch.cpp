/*
 * Fires a salvo of rockets spread out over time. UseBooster prepares one ammunition record per
 * rocket, starts LaunchRoutine on the aircraft and reports the end at once; the routine then aims
 * each rocket along the cross-hair's line at the moment it leaves.
 */
#include "MyServices/Boosters/RocketLaunch.h"

#include "Configs/RocketLaunchConfig.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftHelper.h"
#include "engine/math/Random.h"

#include <cmath>
#include <optional>

namespace MyServices {

void RocketLaunch::UseBooster(const InGameBoosterData& inGameBoosterData) {
    const auto* config = dynamic_cast<const Configs::RocketLaunchConfig*>(boosterConfig);
    GameplayCore::Aircraft* flying = aircraft.Get();
    if (config && flying) {
        // The fraction is dropped: a value of 4.9 gives 4 rockets, and one below 1 gives none.
        const int count = static_cast<int>(std::trunc(UpgradeValue()));
        // A fireRate of 5 waits 0.2 seconds after each rocket; zero or less means no wait instead
        // of a division by zero.
        const float delay = config->fireRate > 0.f ? 1.f / config->fireRate : 0.f;
        GameplayCore::AmmoDataList ammo;
        for (int i = 0; i < count; ++i) {
            auto data = std::make_shared<GameplayCore::AmmoData>();
            const engine::Vec3 u = engine::Random::Shared().InsideUnitSphere();
            // The scatter is horizontal only, with the height left at the aim point.
            data->firePointOffset =
                engine::Vec3(u.x * config->targetDeviation, 0.f, u.z * config->targetDeviation);
            data->delay = delay;
            data->rotateTowardsTarget = true;
            ammo.push_back(std::move(data));
        }
        engine::StartCoroutine(*flying, LaunchRoutine(config, std::move(ammo)));
    }
    // The salvo keeps flying after the booster counts as ended.
    if (inGameBoosterData.onEnd)
        inGameBoosterData.onEnd();
    onEnd.Invoke();
}

engine::Routine RocketLaunch::LaunchRoutine(const Configs::RocketLaunchConfig* config,
                                            GameplayCore::AmmoDataList ammo) {
    // A salvo whose aircraft screen has gone keeps the last line of sight.
    std::optional<engine::Ray> lastRay;
    for (const auto& data : ammo) {
        // Fetched again for each rocket, because the aircraft may have gone during the wait.
        GameplayCore::Aircraft* flying = aircraft.Get();
        if (!flying)
            co_return;
        if (auto ray = GameplayCore::AircraftHelper::CrossHairRay(flying->AircraftScreen()))
            lastRay = ray;
        if (!lastRay)
            co_return;
        const engine::Ray ray = *lastRay;
        const engine::Vec3 offset = data->firePointOffset;
        // Captures copies, so the target can still be computed after this loop step and the
        // routine are over.
        data->getTargetPosition = [ray, offset] {
            return GameplayCore::AircraftHelper::CalculateLaserPosition(ray) + offset;
        };
        LaunchAmmo(config->ammoConfig.Get(), FirePosition(config->fireOffsetRelativeToAircraft), data);
        co_await engine::WaitForSeconds{data->delay};
    }
}

} // namespace MyServices
