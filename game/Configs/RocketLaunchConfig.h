#pragma once
#include "Configs/AmmoConfig.h"
#include "Configs/BoosterConfig.h"
#include "engine/math/Math.h"

namespace Configs {

// A salvo of rockets at the point under the cross-hair; the upgrade value is the number of rockets.
struct RocketLaunchConfig : BoosterConfig {
    engine::json::AssetRef<AmmoConfig> ammoConfig;
    // y along the camera's up axis, z along its forward axis; x is not used.
    engine::Vec3 fireOffsetRelativeToAircraft{0.f};
    // Scatter radius around the aim point.
    float targetDeviation = 0.f;
    // Rockets per second.
    float fireRate = 0.f;
};

template <class V> void Visit(V& v, RocketLaunchConfig& r) {
    Visit(v, static_cast<BoosterConfig&>(r));
    v("ammoConfig", r.ammoConfig);
    v("fireOffsetRelativeToAircraft", r.fireOffsetRelativeToAircraft);
    v("targetDeviation", r.targetDeviation);
    v("fireRate", r.fireRate);
}

} // namespace Configs
