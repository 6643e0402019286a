#pragma once
#include "Configs/AircraftConfig.h"

namespace Configs {

// A locked placeholder the menu shows but never flies.
struct FakeAircraftConfig : AircraftConfig {};

template <class V> void Visit(V& v, FakeAircraftConfig& r) {
    Visit(v, static_cast<AircraftConfig&>(r));
}

} // namespace Configs
