#pragma once
#include "Configs/BoosterConfig.h"

namespace Configs {

// Makes the aircraft immune to damage; the upgrade value is the duration in seconds.
struct ShieldConfig : BoosterConfig {};

template <class V> void Visit(V& v, ShieldConfig& r) {
    Visit(v, static_cast<BoosterConfig&>(r));
}

} // namespace Configs
