/*
 * Ties a breakable piece to its vehicle: when a main part's surface-hit invoker reports its death,
 * the vehicle is dealt all its remaining health as damage.
 */
#include "GameplayCore/Vehicles/VehicleBodyPart.h"

#include "GameplayCore/SurfaceCore/SurfaceHitInvoker.h"
#include "GameplayCore/Vehicles/Vehicle.h"
#include "engine/core/GameObject.h"

namespace GameplayCore {

void VehicleBodyPart::SetVehicle(Vehicle* owner) {
    _vehicle = engine::Ref<Vehicle>(owner);
    // VehicleBuilder gives invulnerable pieces no invoker, so the lookup may well find none.
    if (auto* invoker = GetComponent<SurfaceHitInvoker>())
        invoker->OnDeath.AddListener(LifeToken(), [this] { CheckForVehicleDeath(); });
}

void VehicleBodyPart::CheckForVehicleDeath() {
    if (!isMainPart)
        return;
    if (Vehicle* owner = _vehicle.Get())
        owner->TakeDamage(-1.f);
}

} // namespace GameplayCore
