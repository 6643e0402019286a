#pragma once
#include "GameplayCore/Vehicles/Guns/ShipGunModule.h"
#include "engine/async/Routine.h"

namespace GameplayCore {

class ShipToShipGunRefs;

// Ship-to-ship turrets: ballistic salvos at the mandatory targets of the other side. A turret that
// finds no target left falls silent for the rest of the level.
class ShipToShipGun : public ShipGunModule {
public:
    explicit ShipToShipGun(Vehicle& owner);

    VehicleModuleType GetVehicleModuleType() const override { return VehicleModuleType::AntiShipGun; }
    const std::vector<ShipTurret*>& Guns() const override { return _guns; }
    float ShootingCoolDown() const override;
    void Fire(ShipTurret* turret) override;

    // Damage of each round when a salvo of `salvoDamage` is split into `bursts` of `rounds`.
    static float RoundDamage(float salvoDamage, int bursts, int rounds);

private:
    engine::Routine Salvo(ShipTurret* turret, engine::Vec3 target);
    engine::Routine Bursts(ShipTurret* turret, int bursts, engine::Vec3 target, float angle);

    ShipToShipGunRefs* _gunRefs = nullptr;
    std::vector<ShipTurret*> _guns;
};

} // namespace GameplayCore
