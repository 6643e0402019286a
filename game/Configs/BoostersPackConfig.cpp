/*
 * Registers the concrete booster kinds under their JSON names and answers lookups by booster type.
 * The lookups scan boosterConfigs from the front and skip null entries, so they also work on a
 * list with gaps.
 */
#include "Configs/BoostersPackConfig.h"

#include "Configs/AtomicBombConfig.h"
#include "Configs/RocketLaunchConfig.h"
#include "Configs/ShieldConfig.h"
#include "engine/json/Archive.h"

#include <algorithm>

namespace Configs {

// The unnamed pointer is never read; its type alone selects this overload among the
// PolymorphicTypes functions.
const engine::json::Polymorphic<BoosterConfig>& PolymorphicTypes(BoosterConfig*) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const auto types = engine::json::Polymorphic<BoosterConfig>("kind")
                                  .Add<RocketLaunchConfig>("RocketLaunchConfig")
                                  .Add<AtomicBombConfig>("AtomicBombConfig")
                                  .Add<ShieldConfig>("ShieldConfig");
    return types;
}

std::vector<MyServices::BoosterType> BoostersPackConfig::GetBoosterTypes() const {
    std::vector<MyServices::BoosterType> types;
    for (const auto& config : boosterConfigs)
        if (config)
            types.push_back(config->boosterType);
    return types;
}

// A type repeated in the argument does not repeat its entry. The pointers stay owned by
// boosterConfigs.
std::vector<const BoosterConfig*>
BoostersPackConfig::GetBoostersConfig(const std::vector<MyServices::BoosterType>& types) const {
    std::vector<const BoosterConfig*> configs;
    for (const auto& config : boosterConfigs)
        if (config && std::find(types.begin(), types.end(), config->boosterType) != types.end())
            configs.push_back(config.get());
    return configs;
}

std::vector<int>
BoostersPackConfig::GetBoosterConfigIndex(const std::vector<MyServices::BoosterType>& types) const {
    std::vector<int> indexes;
    for (const auto type : types) {
        // Stays -1 when no entry matches, so the result has as many elements as the argument. Null
        // entries still count as positions.
        int index = -1;
        for (std::size_t i = 0; i < boosterConfigs.size(); ++i)
            if (boosterConfigs[i] && boosterConfigs[i]->boosterType == type) {
                index = static_cast<int>(i);
                break;
            }
        indexes.push_back(index);
    }
    return indexes;
}

const BoosterConfig* BoostersPackConfig::GetBoosterConfig(MyServices::BoosterType type) const {
    for (const auto& config : boosterConfigs)
        if (config && config->boosterType == type)
            return config.get();
    return nullptr;
}

} // namespace Configs
