/*
 * Launches a salvo as a coroutine, one round at a time, taking the aim afresh before every launch.
 * The gate closes and the reload starts before the first round, so reload time counts from the
 * press and not from the last launch.
 */
#include "GameplayCore/Aircrafts/AircraftFireApache.h"

#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftFire.h"
#include "GameplayCore/Aircrafts/AircraftHelper.h"
#include "GameplayCore/Aircrafts/AircraftReferences.h"
#include "engine/core/Engine.h"

#include <optional>

namespace GameplayCore {

AircraftFireApache::AircraftFireApache(Aircraft* aircraft_) : AircraftModule(aircraft_) {
    if (auto* refs = aircraft->AircraftReferences())
        _firePoint = refs->firePoint;
}

engine::Routine AircraftFireApache::Fire(const Configs::AmmoConfig* ammoConfig, AmmoDataList ammoDatas) {
    if (!_canFire)
        co_return;
    _canFire = false;
    engine::Ref<Aircraft> owner(aircraft);
    AircraftFire::StartReload(aircraft, [this, owner] {
        if (owner)
            _canFire = true;
    });
    if (!_firePoint)
        co_return;
    // A salvo that outlives its screen keeps the last line of sight.
    std::optional<engine::Ray> lastRay;
    for (const auto& data : ammoDatas) {
        if (auto ray = AircraftHelper::CrossHairRay(aircraft->AircraftScreen()))
            lastRay = ray;
        // Without any line of sight so far, or at a null entry, the whole salvo ends; later
        // entries are not tried.
        if (!lastRay || !data)
            break;
        const engine::Ray ray = *lastRay;
        const engine::Vec3 offset = data->firePointOffset;
        // The ray and offset are copied, so a round keeps the line of its own launch, while the
        // raycast is repeated whenever the target is asked for.
        data->getTargetPosition = [ray, offset] {
            return AircraftHelper::CalculateLaserPosition(ray) + offset;
        };
        const engine::Vec3 from = _firePoint->Position();
        const engine::Quat rotation = data->rotateTowardsTarget
                                          ? engine::QuatLookRotation(data->TargetPosition() - from)
                                          : _firePoint->Rotation();
        AircraftFire::PlayMuzzle(_firePoint, "MuzzleFlash");
        AircraftFire::SpawnAmmo(ammoConfig, from, rotation, data);
        // The wait follows the launch: three rounds with a delay of 0.2 leave at about 0, 0.2 and
        // 0.4 seconds.
        co_await engine::WaitForSeconds{data->delay};
    }
}

} // namespace GameplayCore
