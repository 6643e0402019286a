/*
 * Runs an anti-air salvo from aiming to verdict, where the hit is decided by how far the aircraft
 * moved and not by a round touching it. The inherited update marks a due turret busy and calls
 * Fire, which starts Salvo on the ship's object. Salvo fixes one aim point, turns the turret,
 * starts Burst on the aircraft's object to show the rounds, waits as long as the burst should
 * take, then measures the movement and sets the next firing time. The aircraft is looked up again
 * after each wait, since it may be gone by then.
 */
#include "GameplayCore/Vehicles/Guns/ShipToAirGun.h"

#include "Configs/AntiAirGunConfig.h"
#include "GameplayCore/Destruction/IDamageable.h"
#include "GameplayCore/Vehicles/Guns/AircraftTarget.h"
#include "GameplayCore/Vehicles/Guns/ShipGunRefs.h"
#include "GameplayCore/Vehicles/Guns/ShipTurret.h"
#include "GameplayCore/Vehicles/Vehicle.h"
#include "GameplayCore/Vehicles/VehicleAngles.h"
#include "Helpers/CalculationHelper.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"

namespace GameplayCore {

ShipToAirGun::ShipToAirGun(Vehicle& owner) : ShipGunModule(owner) {
    _gunRefs = owner.gameObject().GetComponentInChildren<ShipAntiAirGunRefs>(true);
    // Without a setup the turrets stay inert: nothing would say how they fire (the scene's builder
    // has logged the missing name).
    if (_gunRefs && _gunRefs->config)
        _guns = _gunRefs->ActiveGuns();
}

float ShipToAirGun::ShootingCoolDown() const {
    if (!_gunRefs || !_gunRefs->config)
        return 0.f;
    const auto& config = *_gunRefs->config;
    return config.deltaPositionDelay + config.shootingDelay * engine::Random::Shared().Range(0.7f, 1.5f);
}

void ShipToAirGun::OnInit() {
    _aircraftTarget = AircraftTarget::Find(vehicle->engine());
    _aircraftLife = engine::Ref<engine::GameObject>(
        _aircraftTarget ? AircraftTarget::ObjectOf(*_aircraftTarget) : nullptr);
}

// The config is read without a null check on _gunRefs because the constructor fills _guns only
// when both exist, and the update fires no other turrets.
void ShipToAirGun::Fire(ShipTurret* turret) {
    // No aircraft in the level: the turret stays quiet.
    if (!AircraftTargetAlive() || !_gunRefs->config)
        return;
    engine::StartCoroutine(vehicle->gameObject(), Salvo(turret));
}

engine::Routine ShipToAirGun::Salvo(ShipTurret* turret) {
    const auto& config = *_gunRefs->config;
    IDamageable* aircraft = AircraftTargetAlive();
    if (!aircraft)
        co_return;
    // Fixed for the whole salvo: the rounds fly at this point and the dodge is measured from it,
    // so it must not be refreshed after the turn.
    const engine::Vec3 aimPoint = AircraftTarget::BodyPosition(*aircraft);
    const engine::Vec2 angles = VehicleAngles::LookAngles(
        turret->horRotatingBody ? turret->horRotatingBody->Position() : turret->transform().Position(),
        aimPoint);
    co_await turret->FaceTurret(angles.y, angles.x, config.deltaPositionDelay);

    const int rounds = static_cast<int>(
        engine::Random::Shared().Range(config.burstRoundBounds.x, config.burstRoundBounds.y));
    const float rate = static_cast<float>(std::max(1, config.roundsPerSecond));
    // 12 rounds at 6 per second take 2 seconds, which matches the pauses Burst makes on its own.
    const float burstDuration = static_cast<float>(rounds) / rate;
    if ((aircraft = AircraftTargetAlive()))
        engine::StartCoroutine(*_aircraftLife.Get(), Burst(turret, rounds, aimPoint));
    co_await engine::WaitForSeconds{burstDuration};
    if (vehicle->WasDestroyed())
        co_return;

    // Drift from idle circling is not counted as a dodge. With 12 moved, an allowance of 4 and a
    // threshold of 10, 8 remains and the aircraft is hit. The damage is 1 per salvo, however many
    // rounds were shown.
    if ((aircraft = AircraftTargetAlive())) {
        const float moved = glm::distance(aimPoint, AircraftTarget::BodyPosition(*aircraft));
        const float allowance =
            AircraftTarget::IdleOrbitDistance(*aircraft, config.deltaPositionDelay + burstDuration);
        if (moved - allowance < config.dealDamageDisThreshold)
            AircraftTarget::TakeDamage(*aircraft, 1.f);
    }
    // Ends the busy state; until this call the update passes over the turret.
    ResetShootingTime(turret);
}

engine::Routine ShipToAirGun::Burst(ShipTurret* turret, int rounds, engine::Vec3 aimPoint) {
    // This runs on the aircraft, so the ship (and this module, which it owns) may go first.
    engine::Ref<Vehicle> ship(vehicle);
    engine::Ref<ShipTurret> turretRef(turret);
    // Copied before the first wait, so the turn back after the loop needs nothing from the
    // configuration.
    const float delay = _gunRefs->config->deltaPositionDelay;
    const float pause = 1.f / static_cast<float>(std::max(1, _gunRefs->config->roundsPerSecond));
    for (int i = 0; i < rounds; ++i) {
        // The ship is tested before anything else because the calls below use this module's
        // members.
        if (!ship || ship->WasDestroyed() || !turretRef)
            co_return;
        SpawnRound(turret, aimPoint);
        if (IDamageable* aircraft = AircraftTargetAlive())
            AircraftTarget::ReportIncomingFire(*aircraft, turret->transform().Position());
        co_await engine::WaitForSeconds{pause};
    }
    if (ship && !ship->WasDestroyed() && turretRef && AircraftTargetAlive())
        engine::StartCoroutine(*_aircraftLife.Get(), turret->FaceTurret(0.f, 0.f, 2.f * delay));
}

void ShipToAirGun::SpawnRound(ShipTurret* turret, engine::Vec3 aimPoint) {
    if (turret->shootingPoints.empty())
        return;
    const auto& config = *_gunRefs->config;
    auto& e = vehicle->engine();
    auto& random = engine::Random::Shared();
    engine::Transform* muzzle = Helpers::CalculationHelper::RandomInList(turret->shootingPoints);
    const engine::Vec3 scatter =
        random.InsideUnitSphere() *
        random.Range(config.targetPositionDeviationBounds.x, config.targetPositionDeviationBounds.y);
    const engine::Vec3 muzzlePosition = muzzle->Position();
    engine::GameObject* round = e.Instantiate(config.roundPrefab, muzzlePosition, muzzle->Rotation());
    if (engine::GameObject* flash =
            e.Instantiate(config.muzzleFlashPrefab, muzzlePosition, engine::QuatIdentity()))
        e.Destroy(flash, 0.5f);
    if (!round)
        return;
    // The muzzle's offset from the centre of all muzzles is added to the goal, so barrels side by
    // side fire parallel lines instead of converging on one point.
    const engine::Vec3 goal =
        aimPoint + scatter +
        (muzzlePosition - Helpers::CalculationHelper::CalculateCenterPosition(turret->shootingPoints));
    // A distance of 300 at speed 150 gives 2 seconds; the same time drives the tween and the
    // removal, so the round disappears on arrival.
    const float flightTime =
        config.roundSpeed > 0.f ? glm::distance(muzzlePosition, goal) / config.roundSpeed : 0.f;
    engine::Tweens::Move(round->transform(), goal, flightTime).SetEase(engine::Ease::OutQuad);
    e.Destroy(round, flightTime);
}

} // namespace GameplayCore
