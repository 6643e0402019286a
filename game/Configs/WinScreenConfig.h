#pragma once

namespace Configs {

// Timing of the destroyed-vehicles pages of the win screen, in seconds.
struct WinScreenConfig {
    float destroyedVehicleAnimDur = 0.f;
    float showDestroyedVehicleDelay = 0.f;
    float destroyedVehiclesPause = 0.f;
};

template <class V> void Visit(V& v, WinScreenConfig& r) {
    v("destroyedVehicleAnimDur", r.destroyedVehicleAnimDur);
    v("showDestroyedVehicleDelay", r.showDestroyedVehicleDelay);
    v("destroyedVehiclesPause", r.destroyedVehiclesPause);
}

} // namespace Configs
