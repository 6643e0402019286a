#pragma once
#include "GameplayCore/Vehicles/VehicleModuleType.h"
#include "Infrastructure/BaseModule.h"

namespace GameplayCore {

class LevelManager;
class Vehicle;

// Base of a vehicle's behaviour modules. A module hangs its per-frame work on the vehicle's OnUpdate,
// so all of it stops when the vehicle is destroyed or the battle ends.
class VehicleModule : public Infrastructure::BaseModule {
public:
    explicit VehicleModule(Vehicle& owner);

    // The tag by which the vehicle's list of optional modules names this module.
    virtual VehicleModuleType GetVehicleModuleType() const = 0;

    Vehicle& GetVehicle() const { return *vehicle; }

protected:
    Vehicle* vehicle;
    LevelManager* levelManager = nullptr;
};

} // namespace GameplayCore
