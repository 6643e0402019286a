#include "GameplayCore/Vehicles/Ships/SubmarineHp.h"

#include "GameplayCore/Vehicles/Ships/SubmarineSinking.h"
#include "GameplayCore/Vehicles/Vehicle.h"

namespace GameplayCore {

void SubmarineHp::TakeDamage(float amount) {
    // Without a dive cycle the submarine never submerges; look quietly, absence is normal here.
    for (VehicleModule* module : vehicle->AllModules()->Modules())
        if (auto* sinking = dynamic_cast<SubmarineSinking*>(module); sinking && sinking->IsUnderWater())
            return;
    ApplyDamage(amount);
}

} // namespace GameplayCore
