/*
 * Narrows the vehicle's config to the plane's type, null when it differs.
 */
#include "GameplayCore/Vehicles/Air/Plane.h"

#include "Configs/VehicleConfig.h"

namespace GameplayCore {

const Configs::PlaneConfig* Plane::GetPlaneConfig() const {
    return dynamic_cast<const Configs::PlaneConfig*>(Config());
}

} // namespace GameplayCore
