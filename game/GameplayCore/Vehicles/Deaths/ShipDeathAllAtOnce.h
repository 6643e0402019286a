#pragma once
#include "GameplayCore/Vehicles/VehicleModule.h"
#include "engine/async/Routine.h"

namespace GameplayCore {

class ShipDeathAllAtOnceRefs;

// A ship that goes up in one go: explosions and debris, then every fire at once and a quick change to
// the burnt look, without throwing its pieces about.
class ShipDeathAllAtOnce : public VehicleModule {
public:
    explicit ShipDeathAllAtOnce(Vehicle& owner) : VehicleModule(owner) {}

    void Init() override;
    VehicleModuleType GetVehicleModuleType() const override { return VehicleModuleType::Ship_DeathAllAtOnce; }

private:
    engine::Routine Die();
    ShipDeathAllAtOnceRefs* _refs = nullptr;
};

} // namespace GameplayCore
