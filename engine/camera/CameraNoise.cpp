#include "engine/camera/CameraNoise.h"

#include "engine/camera/CameraRigSystem.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

#include <cmath>

namespace engine {

CameraNoise::Profile CameraNoise::Profile::Handheld() {
    Profile p;
    p.position[0] = {{0.6f, 0.03f}};
    p.position[1] = {{0.5f, 0.03f}};
    p.position[2] = {{0.4f, 0.02f}};
    p.rotation[0] = {{0.5f, 0.6f}, {1.7f, 0.15f}};
    p.rotation[1] = {{0.4f, 0.6f}, {1.3f, 0.15f}};
    p.rotation[2] = {{0.3f, 0.2f}};
    return p;
}

void CameraNoise::Awake() {
    if (seed == 0)
        seed = CameraRigSystem::Of(engine()).NextNoiseSeed();
    Random random(seed);
    for (float& g : _gradients)
        g = random.Range(-1.f, 1.f);
    for (float& phase : _phases)
        phase = random.Range(0.f, 256.f);
}

float CameraNoise::Noise(float x) const {
    // One-dimensional gradient noise: smooth, about -1..1, and the same for the same seed and time.
    const float cell = std::floor(x);
    const float f = x - cell;
    const int i = static_cast<int>(cell) & 255;
    const float a = _gradients[static_cast<size_t>(i)] * f;
    const float b = _gradients[static_cast<size_t>((i + 1) & 255)] * (f - 1.f);
    const float fade = f * f * f * (f * (f * 6.f - 15.f) + 10.f);
    return 2.f * (a + (b - a) * fade);
}

float CameraNoise::Channel(const std::vector<Octave>& octaves, int channel) const {
    float sum = 0.f;
    float layer = 0.f;
    for (const Octave& o : octaves) {
        // Each layer starts elsewhere in the noise, so layers and channels do not move in step.
        sum +=
            o.amplitude * Noise(_time * o.frequency + _phases[static_cast<size_t>(channel)] + 37.f * layer);
        layer += 1.f;
    }
    return sum * amplitudeGain;
}

void CameraNoise::Advance(float deltaTime) {
    // Wrapped so the clock keeps its precision in a long session; the noise repeats every 256 cells anyway.
    _time = std::fmod(_time + deltaTime * frequencyGain, 4096.f);
    for (int axis = 0; axis < 3; ++axis) {
        _position[axis] = Channel(profile.position[static_cast<size_t>(axis)], axis);
        _rotation[axis] = Channel(profile.rotation[static_cast<size_t>(axis)], axis + 3);
    }
}

} // namespace engine
