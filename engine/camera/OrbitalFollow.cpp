/*
 * Places a camera at an offset turned about the up axis by the target's heading plus a bias, and
 * eases towards that point separately on each world axis. The caller keeps the current position
 * between frames.
 */
#include "engine/camera/OrbitalFollow.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace engine {
namespace {
// Fraction of a gap closed in `deltaTime` when 99 % of it closes in `seconds`.
float Approach(float seconds, float deltaTime) {
    // Zero seconds closes the whole gap and avoids dividing by zero.
    return seconds <= 0.f ? 1.f : 1.f - std::exp(-deltaTime * 4.605170186f / seconds);
}
} // namespace

Vec3 OrbitalFollow::DesiredPosition(const Transform& target) const {
    float heading = headingBias;
    if (bindingMode == BindingMode::LockToTargetWithWorldUp) {
        const Vec3 forward = target.Forward();
        // A target facing straight up or down has no heading, so only the bias applies.
        if (forward.x * forward.x + forward.z * forward.z > 1e-12f)
            heading += glm::degrees(std::atan2(forward.x, forward.z));
    }
    // With a target facing +x the heading is 90, which turns an offset of (0, 0, -10) into (-10,
    // 0, 0), still behind it.
    return target.Position() + glm::angleAxis(glm::radians(heading), Vectors::Up) * followOffset;
}

Vec3 OrbitalFollow::Step(Vec3 current, const Transform& target, float deltaTime, bool snap) const {
    const Vec3 desired = DesiredPosition(target);
    if (snap)
        return desired;
    return current + (desired - current) * Vec3(Approach(damping.x, deltaTime),
                                                Approach(damping.y, deltaTime),
                                                Approach(damping.z, deltaTime));
}

} // namespace engine
