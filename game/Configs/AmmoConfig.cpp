/*
 * Maps "kind" names to ammunition records; the base AmmoConfig is registered too, so plain
 * ammunition needs no derived type.
 */
#include "Configs/AmmoConfig.h"

#include "engine/json/Archive.h"

namespace Configs {

// The unnamed pointer only selects the overload.
const engine::json::Polymorphic<AmmoConfig>& PolymorphicTypes(AmmoConfig*) {
    static const auto types = engine::json::Polymorphic<AmmoConfig>("kind")
                                  .Add<AmmoConfig>("AmmoConfig")
                                  .Add<TargetedAmmoConfig>("TargetedAmmoConfig")
                                  .Add<MineConfig>("MineConfig");
    return types;
}

} // namespace Configs
