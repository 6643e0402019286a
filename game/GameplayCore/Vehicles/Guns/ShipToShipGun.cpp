/*
 * Fires ballistic salvos at a point picked once per salvo. Fire asks for a target and starts Salvo
 * on the ship's object; Salvo turns the turret, waits for Bursts to launch the rounds, and only
 * then sets the next firing time, so the cooldown never overlaps the shooting. The salvo's damage
 * is shared out among the rounds, and each round carries its share and deals it on its own.
 */
#include "GameplayCore/Vehicles/Guns/ShipToShipGun.h"

#include "Configs/ShipToShipGunConfig.h"
#include "GameplayCore/Vehicles/Guns/BattleTargets.h"
#include "GameplayCore/Vehicles/Guns/ShipGunRefs.h"
#include "GameplayCore/Vehicles/Guns/ShipToShipRound.h"
#include "GameplayCore/Vehicles/Guns/ShipTurret.h"
#include "GameplayCore/Vehicles/Vehicle.h"
#include "GameplayCore/Vehicles/VehicleAngles.h"
#include "Helpers/CalculationHelper.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"

namespace GameplayCore {

ShipToShipGun::ShipToShipGun(Vehicle& owner) : ShipGunModule(owner) {
    _gunRefs = owner.gameObject().GetComponentInChildren<ShipToShipGunRefs>(true);
    // Without a setup the turrets stay inert: nothing would say how they fire (the scene's builder
    // has logged the missing name).
    if (_gunRefs && _gunRefs->config)
        _guns = _gunRefs->ActiveGuns();
}

float ShipToShipGun::ShootingCoolDown() const {
    return _gunRefs && _gunRefs->config ? _gunRefs->config->RandomShootingDelay() : 0.f;
}

// A salvo of 120 in 3 bursts gives 40 per burst, and 10 per round when the burst has 4 rounds.
// Counts of 0 or less give 0 instead of a division by zero.
float ShipToShipGun::RoundDamage(float salvoDamage, int bursts, int rounds) {
    if (bursts <= 0 || rounds <= 0)
        return 0.f;
    return salvoDamage / static_cast<float>(bursts) / static_cast<float>(rounds);
}

void ShipToShipGun::Fire(ShipTurret* turret) {
    if (!_gunRefs->config)
        return;
    const auto target = BattleTargets::ChooseTarget(*vehicle);
    // Nothing sets a new firing time on this path, so the turret stays at kBusy and the update
    // does not call it again.
    if (!target)
        return;
    engine::StartCoroutine(vehicle->gameObject(), Salvo(turret, *target));
}

engine::Routine ShipToShipGun::Salvo(ShipTurret* turret, engine::Vec3 target) {
    const auto& config = *_gunRefs->config;
    // One drawn angle serves both the barrel's pitch and the launch velocity, so they have to stay
    // the same value. Only the yaw of the line to the target is used.
    const float angle = config.RandomShootingAngle();
    const engine::Vec2 look = VehicleAngles::LookAngles(
        turret->horRotatingBody ? turret->horRotatingBody->Position() : turret->transform().Position(),
        target);
    co_await turret->FaceTurret(look.y, angle, config.facingTargetDuration);
    const int bursts = config.RandomBurstsAmount();
    co_await Bursts(turret, bursts, target, angle);
    ResetShootingTime(turret);
}

engine::Routine ShipToShipGun::Bursts(ShipTurret* turret, int bursts, engine::Vec3 target, float angle) {
    const auto& config = *_gunRefs->config;
    auto& e = vehicle->engine();
    auto& random = engine::Random::Shared();
    // Worked out once, after the turn, so every burst shares the same total.
    const float salvoDamage = BattleTargets::CalculateDamage(*vehicle);
    const float roundPause = config.roundsInBurstPerSecond > 0.f ? 1.f / config.roundsInBurstPerSecond : 0.f;
    const float burstPause = config.burstsPerSecond > 0.f ? 1.f / config.burstsPerSecond : 0.f;
    // A salvo under way when the ship dies is fired to its end, though the turret may be thrown off
    // meanwhile: its muzzles are held by handles.
    std::vector<engine::Ref<engine::GameObject>> muzzles;
    for (engine::Transform* point : turret->shootingPoints)
        muzzles.emplace_back(&point->gameObject());
    for (int b = 0; b < bursts; ++b) {
        const int rounds = config.RandomBurstRoundsAmount();
        // Divided by this burst's own round count: a burst of 2 and a burst of 5 carry the same
        // total damage.
        const float damage = RoundDamage(salvoDamage, bursts, rounds);
        for (int r = 0; r < rounds; ++r) {
            // Gathered again for each round, since muzzles can vanish during the pauses.
            std::vector<engine::Transform*> alive;
            for (const auto& m : muzzles)
                if (engine::GameObject* object = m.Get())
                    alive.push_back(&object->transform());
            // With no muzzle left the round is skipped but the pauses still run, so the salvo
            // keeps its length and Salvo still reaches the reset.
            if (!alive.empty()) {
                engine::Transform* muzzle = Helpers::CalculationHelper::RandomInList(alive);
                const engine::Vec3 muzzlePosition = muzzle->Position();
                // Scatter around the target, plus the muzzle's offset from the centre of the
                // remaining muzzles, which keeps neighbouring barrels' shots apart.
                const engine::Vec3 goal =
                    target +
                    random.InsideUnitSphere() * random.Range(config.targetPositionDeviationBounds.x,
                                                             config.targetPositionDeviationBounds.y) +
                    (muzzlePosition - Helpers::CalculationHelper::CalculateCenterPosition(alive));
                const engine::Vec3 velocity =
                    Helpers::CalculationHelper::CalculateBulletForce(muzzlePosition, goal, angle);
                engine::GameObject* round =
                    e.Instantiate(config.roundPrefab, muzzlePosition, muzzle->Rotation());
                if (engine::GameObject* flash =
                        e.Instantiate(config.muzzleFlashPrefab, muzzlePosition, engine::QuatIdentity()))
                    e.Destroy(flash, 1.f);
                if (round) {
                    if (auto* shipRound = round->GetComponent<ShipToShipRound>()) {
                        // Set before the launch, so the round already knows which ship to ignore
                        // when it starts to move.
                        shipRound->SetShooter(vehicle);
                        shipRound->Init(damage, velocity, config.roundLifetime);
                    }
                }
            }
            // Also waited after the last round, so the gap between bursts is both pauses together:
            // at 4 rounds and 0.5 bursts per second, 0.25 + 2 = 2.25 seconds.
            co_await engine::WaitForSeconds{roundPause};
        }
        co_await engine::WaitForSeconds{burstPause};
    }
}

} // namespace GameplayCore
