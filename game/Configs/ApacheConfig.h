#pragma once
#include "Configs/AircraftConfig.h"
#include "Configs/AmmoConfig.h"

namespace Configs {

// The helicopter fires a salvo of rockets per press.
struct ApacheConfig : AircraftConfig {
    engine::json::AssetRef<AmmoConfig> rocketConfig;
    // Rockets per press.
    int rocketsAmount = 0;
    // Radius of the random scatter around the aim point.
    float targetDeviation = 0.f;
    // Rockets per second within a salvo.
    float fireRate = 0.f;
};

template <class V> void Visit(V& v, ApacheConfig& r) {
    Visit(v, static_cast<AircraftConfig&>(r));
    v("rocketConfig", r.rocketConfig);
    v("rocketsAmount", r.rocketsAmount);
    v("targetDeviation", r.targetDeviation);
    v("fireRate", r.fireRate);
}

} // namespace Configs
