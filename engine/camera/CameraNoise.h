#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// Shake for a virtual camera: smooth, repeatable noise on three position and three rotation channels. The
// profile sets each channel's layers (frequency in hertz, amplitude in metres or degrees); the gains scale
// them. The noise clock advances by frequencyGain times the frame time, so a zero frequency gain freezes
// the shake where it is, and a zero amplitude gain silences it.
class CameraNoise : public Component {
public:
    struct Octave {
        float frequency = 1.f;
        float amplitude = 0.f;
    };
    struct Profile {
        std::array<std::vector<Octave>, 3> position; // x, y, z in the camera's frame, metres
        std::array<std::vector<Octave>, 3> rotation; // pitch, yaw, roll, degrees
        // A hand-held drift: mostly small turns, a little sway.
        static Profile Handheld();
    };

    float amplitudeGain = 1.f;
    float frequencyGain = 1.f;
    Profile profile = Profile::Handheld();
    // Zero: a seed is handed out when the camera wakes, different per camera yet repeatable.
    uint64_t seed = 0;

    Vec3 PositionOffset() const { return _position; }
    Vec3 RotationOffset() const { return _rotation; }
    void Advance(float deltaTime);

    void Awake() override;

private:
    float Channel(const std::vector<Octave>& octaves, int channel) const;
    float Noise(float x) const;

    std::array<float, 256> _gradients{};
    std::array<float, 6> _phases{};
    float _time = 0.f;
    Vec3 _position{0.f};
    Vec3 _rotation{0.f};
};

} // namespace engine
