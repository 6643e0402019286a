#pragma once
#include "GameplayCore/Vehicles/Guns/ShipGunModule.h"
#include "engine/async/Routine.h"
#include "engine/core/Object.h"

namespace GameplayCore {

class IDamageable;
class ShipAntiAirGunRefs;

// Anti-air turrets: aim at where the aircraft is, fire a burst, and hurt it only when it did not move
// far enough away meanwhile, so the player dodges by dragging.
class ShipToAirGun : public ShipGunModule {
public:
    explicit ShipToAirGun(Vehicle& owner);

    VehicleModuleType GetVehicleModuleType() const override { return VehicleModuleType::AntiAir; }
    const std::vector<ShipTurret*>& Guns() const override { return _guns; }
    float ShootingCoolDown() const override;
    void Fire(ShipTurret* turret) override;

protected:
    void OnInit() override;

private:
    engine::Routine Salvo(ShipTurret* turret);
    engine::Routine Burst(ShipTurret* turret, int rounds, engine::Vec3 aimPoint);
    void SpawnRound(ShipTurret* turret, engine::Vec3 aimPoint);

    ShipAntiAirGunRefs* _gunRefs = nullptr;
    std::vector<ShipTurret*> _guns;
    // The aircraft and the life of its scene object, which may go before the guns do.
    IDamageable* AircraftTargetAlive() const { return _aircraftLife ? _aircraftTarget : nullptr; }
    IDamageable* _aircraftTarget = nullptr;
    engine::Ref<engine::GameObject> _aircraftLife;
};

} // namespace GameplayCore
