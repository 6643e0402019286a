/*
 * Maps the "kind" names of destroyable targets to their C++ types, so a list of base pointers can
 * hold each concrete kind.
 */
#include "Configs/DestroyableObjectConfig.h"

#include "Configs/VehicleConfig.h"
#include "engine/json/Archive.h"

namespace Configs {

// The parameter serves overload selection only. The table is built once, on the first call.
const engine::json::Polymorphic<DestroyableObjectConfig>& PolymorphicTypes(DestroyableObjectConfig*) {
    static const auto types = engine::json::Polymorphic<DestroyableObjectConfig>("kind")
                                  .Add<SoldierConfig>("SoldierConfig")
                                  .Add<BuildingConfig>("BuildingConfig")
                                  .Add<ShipConfig>("ShipConfig")
                                  .Add<SubmarineConfig>("SubmarineConfig")
                                  .Add<PlaneConfig>("PlaneConfig")
                                  .Add<HelicopterConfig>("HelicopterConfig");
    return types;
}

} // namespace Configs
