#pragma once
#include "Configs/AircraftConfig.h"
#include "Configs/AmmoConfig.h"

namespace Configs {

// The drone drops one mine per press.
struct DropDroneConfig : AircraftConfig {
    engine::json::AssetRef<AmmoConfig> mineConfig;
};

template <class V> void Visit(V& v, DropDroneConfig& r) {
    Visit(v, static_cast<AircraftConfig&>(r));
    v("mineConfig", r.mineConfig);
}

} // namespace Configs
