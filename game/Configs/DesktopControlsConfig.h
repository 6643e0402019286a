#pragma once

namespace Configs {

// How keys and a controller's stick steer the aim point. They stand in for a finger held away from
// where it went down, so the aircraft's own sensitivity turns them into speed exactly as it does a drag.
struct DesktopControlsConfig {
    // Screen pixels of finger offset that a held direction key is worth (diagonals are no faster).
    float keyAimOffset = 160.f;
    // Screen pixels of finger offset of a stick pushed all the way.
    float stickAimOffset = 200.f;
    // Share of the stick's travel around its centre that counts as rest (worn sticks never quite centre).
    float stickDeadZone = 0.25f;
};

template <class V> void Visit(V& v, DesktopControlsConfig& r) {
    v("keyAimOffset", r.keyAimOffset);
    v("stickAimOffset", r.stickAimOffset);
    v("stickDeadZone", r.stickDeadZone);
}

} // namespace Configs
