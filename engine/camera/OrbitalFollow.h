#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Transform;

// Keeps its virtual camera at an offset from the follow target, turned about the world up axis by a
// heading: the offset is taken in the target's yaw (or in world axes), then rotated by `headingBias`
// degrees. Changing the bias every frame circles the target.
class OrbitalFollow : public Component {
public:
    enum class BindingMode {
        WorldSpace,              // offset in world axes
        LockToTargetWithWorldUp, // offset in the target's heading, ignoring its pitch and roll
    };

    Vec3 followOffset{0.f, 0.f, -10.f};
    float headingBias = 0.f; // degrees
    BindingMode bindingMode = BindingMode::LockToTargetWithWorldUp;
    // Seconds to close 99 % of a gap along each world axis; 0 follows rigidly.
    Vec3 damping{0.f};

    // Where the camera wants to be for this target.
    Vec3 DesiredPosition(const Transform& target) const;
    // One frame of following from `current`.
    Vec3 Step(Vec3 current, const Transform& target, float deltaTime, bool snap) const;
};

} // namespace engine
