#pragma once
#include "Configs/AircraftConfig.h"
#include "Configs/AmmoConfig.h"

namespace Configs {

// The drone fires one guided rocket per press.
struct BayraktarConfig : AircraftConfig {
    engine::json::AssetRef<AmmoConfig> guidedRocketConfig;
};

template <class V> void Visit(V& v, BayraktarConfig& r) {
    Visit(v, static_cast<AircraftConfig&>(r));
    v("guidedRocketConfig", r.guidedRocketConfig);
}

} // namespace Configs
