#pragma once
#include <cstdint>

namespace engine {

// The engine clock. Scaled values follow timeScale; unscaled ones do not. Headless runs advance it by a
// fixed step, so every timer, tween and routine behaves the same on every run.
struct Time {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.f;
    int64_t frameCount = 0;
    int targetFrameRate = -1;
    // A long hitch (a breakpoint, a slow load) is clamped to this, as engines usually do.
    float maximumDeltaTime = 1.f / 3.f;
};

} // namespace engine
