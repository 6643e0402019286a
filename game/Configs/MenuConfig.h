#pragma once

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
};

template <class V> void Visit(V& v, MenuConfig& r) {
    v("aircraftWaveAmplitude", r.aircraftWaveAmplitude);
    v("aircraftWaveFrequency", r.aircraftWaveFrequency);
    v("aircraftFlyingAwaySpeed", r.aircraftFlyingAwaySpeed);
    v("aircraftOrbitingSpeed", r.aircraftOrbitingSpeed);
    v("flyingAwayTime", r.flyingAwayTime);
}

} // namespace Configs
