/*
 * Resolves the cross-hair to a world point, launches one ammo at it from the aircraft's camera
 * with an upgrade-scaled radius, and reports the booster as finished straight away.
 */
#include "MyServices/Boosters/AtomicBomb.h"

#include "Configs/AtomicBombConfig.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftHelper.h"

namespace MyServices {

void AtomicBomb::UseBooster(const InGameBoosterData& inGameBoosterData) {
    // Null when the configuration is of another type, which skips the launch.
    const auto* config = dynamic_cast<const Configs::AtomicBombConfig*>(boosterConfig);
    GameplayCore::Aircraft* flying = aircraft.Get();
    const Configs::AmmoConfig* ammoConfig = config ? config->ammoConfig.Get() : nullptr;
    if (ammoConfig && flying) {
        if (auto ray = GameplayCore::AircraftHelper::CrossHairRay(flying->AircraftScreen())) {
            // Chosen once at the press: the bomb keeps falling there even if the cross-hair moves on.
            const engine::Vec3 target = GameplayCore::AircraftHelper::CalculateLaserPosition(*ray);
            auto data = std::make_shared<GameplayCore::AmmoData>();
            data->getTargetPosition = [target] { return target; };
            data->acceleration = ammoConfig->acceleration;
            data->radiusModifier = UpgradeValue();
            LaunchAmmo(ammoConfig, FirePosition(config->fireOffsetRelativeToAircraft), std::move(data));
        }
    }
    // Both end signals go out even when no bomb was launched, and they mark the launch, not the
    // impact: nothing here waits for the ammo to land.
    if (inGameBoosterData.onEnd)
        inGameBoosterData.onEnd();
    onEnd.Invoke();
}

} // namespace MyServices
