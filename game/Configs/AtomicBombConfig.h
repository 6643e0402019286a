#pragma once
#include "Configs/AmmoConfig.h"
#include "Configs/BoosterConfig.h"
#include "engine/math/Math.h"

namespace Configs {

// One big bomb; the upgrade value multiplies its explosion radius, its ammunition's acceleration drives it.
struct AtomicBombConfig : BoosterConfig {
    engine::json::AssetRef<AmmoConfig> ammoConfig;
    // y along the camera's up axis, z along its forward axis; x is not used.
    engine::Vec3 fireOffsetRelativeToAircraft{0.f};
};

template <class V> void Visit(V& v, AtomicBombConfig& r) {
    Visit(v, static_cast<BoosterConfig&>(r));
    v("ammoConfig", r.ammoConfig);
    v("fireOffsetRelativeToAircraft", r.fireOffsetRelativeToAircraft);
}

} // namespace Configs
