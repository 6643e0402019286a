#pragma once
#include "GameplayCore/Destruction/DestroyablePiece.h"

namespace GameplayCore {

class Vehicle;

// A breakable piece of a vehicle. Hits on it reach the vehicle; a main part that falls onto water,
// metal or stone kills the vehicle.
class VehicleBodyPart : public DestroyablePiece {
public:
    bool isMainPart = false;

    void SetVehicle(Vehicle* owner);
    void CheckForVehicleDeath();
    Vehicle* GetVehicle() const { return _vehicle.Get(); }

private:
    engine::Ref<Vehicle> _vehicle;
};

} // namespace GameplayCore
