#pragma once
#include "GameplayCore/Vehicles/VehicleModule.h"

#include <utility>
#include <vector>

namespace GameplayCore {

class ShipTurret;

// The cadence all ship guns share: every turret has its own next firing time, fires when it has
// passed, and is busy (-1) until its salvo ends and the salvo sets the next time.
class ShipGunModule : public VehicleModule {
public:
    static constexpr double kBusy = -1.0;

    explicit ShipGunModule(Vehicle& owner) : VehicleModule(owner) {}

    void Init() override;
    virtual const std::vector<ShipTurret*>& Guns() const = 0;
    // Seconds; drawn afresh on every read.
    virtual float ShootingCoolDown() const = 0;
    virtual void Fire(ShipTurret* turret) = 0;

    void ResetShootingTime(ShipTurret* turret);
    // Each turret with its next firing time on the game clock (or kBusy), in registration order.
    const std::vector<std::pair<ShipTurret*, double>>& GunsCoolDown() const { return _gunsCoolDown; }

protected:
    virtual void OnInit() {}
    double Now() const;

private:
    void Update();
    std::vector<std::pair<ShipTurret*, double>> _gunsCoolDown;
};

} // namespace GameplayCore
