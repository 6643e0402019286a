/*
 * Registers the concrete store item types by name, with "kind" as the key.
 */
#include "Configs/StoreScreenConfig.h"

#include "engine/json/Archive.h"

namespace Configs {

const engine::json::Polymorphic<AbstractStoreItemConfig>& PolymorphicTypes(AbstractStoreItemConfig*) {
    // Built on the first call and kept, so the returned reference stays valid.
    static const auto types = engine::json::Polymorphic<AbstractStoreItemConfig>("kind")
                                  .Add<HatStoreItemConfig>("HatStoreItemConfig")
                                  .Add<SkinStoreItemConfig>("SkinStoreItemConfig");
    return types;
}

} // namespace Configs
