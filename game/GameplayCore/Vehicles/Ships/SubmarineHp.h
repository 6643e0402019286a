#pragma once
#include "GameplayCore/Vehicles/VehicleHP.h"

namespace GameplayCore {

// A submarine's health: hits while it is under water do nothing.
class SubmarineHp : public VehicleHP {
public:
    explicit SubmarineHp(Vehicle& owner) : VehicleHP(owner) {}

    void TakeDamage(float amount) override;
};

} // namespace GameplayCore
