#pragma once
#include "engine/json/Fields.h"

namespace Configs {

// Motion of the aircraft shown in the menu.
struct MenuConfig {
    // Units.
    float aircraftWaveAmplitude = 0.f;
    // Radians per second.
    float aircraftWaveFrequency = 0.f;
    // Units per second.
    float aircraftFlyingAwaySpeed = 0.f;
    // Degrees per second.
    float aircraftOrbitingSpeed = 0.f;
    // Seconds from the start of the fly-away until the level loads.
    float flyingAwayTime = 0.f;
    // The largest an aircraft may look in the menu, in world units: its widest span as the camera circles
    // it (the diagonal of its footprint) and its height. A larger model is shown smaller, so it stays in
    // the band between the title and the rank plate; 0 shows every model at its own size.
    float aircraftDisplaySpan = 0.f;
    float aircraftDisplayHeight = 0.f;
};

template <class V> void Visit(V& v, MenuConfig& r) {
    v("aircraftWaveAmplitude", r.aircraftWaveAmplitude);
    v("aircraftWaveFrequency", r.aircraftWaveFrequency);
    v("aircraftFlyingAwaySpeed", r.aircraftFlyingAwaySpeed);
    v("aircraftOrbitingSpeed", r.aircraftOrbitingSpeed);
    v("flyingAwayTime", r.flyingAwayTime);
    v("aircraftDisplaySpan", r.aircraftDisplaySpan, engine::json::Optional);
    v("aircraftDisplayHeight", r.aircraftDisplayHeight, engine::json::Optional);
}

} // namespace Configs
