#include "Configs/DestroyableObjectConfig.h"

#include "engine/json/Archive.h"

namespace Configs {

const engine::json::Polymorphic<DestroyableObjectConfig>& PolymorphicTypes(DestroyableObjectConfig*) {
    static const auto types = engine::json::Polymorphic<DestroyableObjectConfig>("kind")
                                  .Add<SoldierConfig>("SoldierConfig")
                                  .Add<BuildingConfig>("BuildingConfig");
    return types;
}

} // namespace Configs
