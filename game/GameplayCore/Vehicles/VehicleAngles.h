#pragma once
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace GameplayCore {

// Euler angles as the vehicles use them: degrees, brought into [0, 360), with the engine's order
// (yaw outermost), so a heading read here and written back with QuatFromEuler is the same heading.
struct VehicleAngles {
    static float Wrap360(float degrees) {
        float d = std::fmod(degrees, 360.f);
        if (d < 0.f)
            d += 360.f;
        return d >= 360.f ? 0.f : d;
    }
    // The heading of a rotation: the yaw that turns +Z onto its forward direction seen from above.
    static float Yaw(engine::Quat rotation) {
        const engine::Vec3 f = rotation * engine::Vec3(0.f, 0.f, 1.f);
        if (std::abs(f.x) < 1e-7f && std::abs(f.z) < 1e-7f)
            return 0.f;
        return Wrap360(glm::degrees(std::atan2(f.x, f.z)));
    }
    // Yaw and pitch (x: pitch, positive looking down; y: yaw) of the look rotation from `from` to `to`.
    static engine::Vec2 LookAngles(engine::Vec3 from, engine::Vec3 to) {
        const engine::Vec3 d = to - from;
        const float length = glm::length(d);
        if (length < 1e-6f)
            return engine::Vec2(0.f);
        const engine::Vec3 n = d / length;
        const float pitch = -glm::degrees(std::asin(std::clamp(n.y, -1.f, 1.f)));
        const float yaw =
            (std::abs(n.x) < 1e-7f && std::abs(n.z) < 1e-7f) ? 0.f : glm::degrees(std::atan2(n.x, n.z));
        return engine::Vec2(Wrap360(pitch), Wrap360(yaw));
    }
};

} // namespace GameplayCore
