/*
 * Keeps a vehicle's health: Init fills it from the vehicle, and ApplyDamage lowers it, calls Die
 * at zero or below and then raises damageTaken.
 */
#include "GameplayCore/Vehicles/VehicleHP.h"

#include "GameplayCore/Vehicles/Vehicle.h"

namespace GameplayCore {

void VehicleHP::Init() {
    _initHp = vehicle->GetInitHp();
    _currHp = _initHp;
    VehicleModule::Init();
}

void VehicleHP::TakeDamage(float amount) {
    ApplyDamage(amount);
}

void VehicleHP::ApplyDamage(float amount) {
    // Hits on a destroyed vehicle change nothing and raise no event.
    if (vehicle->WasDestroyed())
        return;
    _currHp -= amount;
    if (_currHp <= 0.f)
        vehicle->Die();
    damageTaken.Invoke(amount);
}

} // namespace GameplayCore
