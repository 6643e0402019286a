/*
 * Maps the "kind" names in configuration data to the concrete aircraft records. AircraftConfig
 * itself is not registered, so each record needs one of the four derived kinds.
 */
#include "Configs/AircraftConfig.h"

#include "Configs/ApacheConfig.h"
#include "Configs/BayraktarConfig.h"
#include "Configs/DropDroneConfig.h"
#include "Configs/FakeAircraftConfig.h"
#include "engine/json/Archive.h"

namespace Configs {

const engine::json::Polymorphic<AircraftConfig>& PolymorphicTypes(AircraftConfig*) {
    // Built once, on the first call, so the returned reference stays valid afterwards.
    static const auto types = engine::json::Polymorphic<AircraftConfig>("kind")
                                  .Add<DropDroneConfig>("DropDroneConfig")
                                  .Add<BayraktarConfig>("BayraktarConfig")
                                  .Add<ApacheConfig>("ApacheConfig")
                                  .Add<FakeAircraftConfig>("FakeAircraftConfig");
    return types;
}

} // namespace Configs
