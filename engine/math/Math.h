#pragma once
// Value types shared by every engine module. They are glm's types under the names the game uses,
// so the renderer and physics bridges can hand them to glm maths without conversion.
#define GLM_FORCE_CTOR_INIT
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
// r, g, b, a in 0..1.
using Color = glm::vec4;

namespace Colors {
inline constexpr Color White{1.f, 1.f, 1.f, 1.f};
inline constexpr Color Black{0.f, 0.f, 0.f, 1.f};
inline constexpr Color Clear{0.f, 0.f, 0.f, 0.f};
inline constexpr Color Red{1.f, 0.f, 0.f, 1.f};
inline constexpr Color Green{0.f, 1.f, 0.f, 1.f};
} // namespace Colors

namespace Vectors {
inline constexpr Vec3 Zero{0.f, 0.f, 0.f};
inline constexpr Vec3 One{1.f, 1.f, 1.f};
inline constexpr Vec3 Up{0.f, 1.f, 0.f};
inline constexpr Vec3 Forward{0.f, 0.f, 1.f};
inline constexpr Vec3 Right{1.f, 0.f, 0.f};
} // namespace Vectors

inline Quat QuatIdentity() {
    return Quat(1.f, 0.f, 0.f, 0.f);
}
// Euler angles in degrees, applied Z, then X, then Y (the usual game-engine order).
inline Quat QuatFromEuler(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
           glm::angleAxis(r.z, Vec3(0, 0, 1));
}
// The Euler angles (degrees) that QuatFromEuler turns back into `rotation`, so reading and writing angles
// agree: pitch x in [-90, 90] and yaw y, roll z, each then brought into [0, 360) as game code expects
// ("heading 270", never "heading -90"). Looking straight up or down leaves yaw and roll on one axis; the
// turn is then read as all yaw and no roll.
inline Vec3 EulerFromQuat(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation)); // m[column][row]
    // With R = Ry * Rx * Rz: row 1 is (cos x sin z, cos x cos z, -sin x), column 2 is
    // (sin y cos x, -sin x, cos y cos x).
    const float sinX = -m[2][1];
    const float cosX = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    float x = std::atan2(sinX, cosX), y = 0.f, z = 0.f;
    if (cosX > 1e-5f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Column 0 of Ry * Rx is (cos y, 0, -sin y).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    const auto wrap = [](float radians) {
        float d = glm::degrees(radians);
        d = std::fmod(d, 360.f);
        if (d < 0.f)
            d += 360.f;
        // A hair below zero rounds up to 360 in float; that is still zero degrees.
        return d >= 360.f ? 0.f : d;
    };
    return Vec3(wrap(x), wrap(y), wrap(z));
}
// A rotation whose forward (+Z) looks along `forward` with `up` kept as close to up as possible.
inline Quat QuatLookRotation(Vec3 forward, Vec3 up = Vectors::Up) {
    if (glm::length(forward) < 1e-6f)
        return QuatIdentity();
    forward = glm::normalize(forward);
    Vec3 right = glm::cross(up, forward);
    if (glm::length(right) < 1e-6f)
        right = glm::cross(Vec3(1, 0, 0), forward);
    right = glm::normalize(right);
    const Vec3 realUp = glm::cross(forward, right);
    glm::mat3 m(right, realUp, forward);
    return glm::normalize(glm::quat_cast(m));
}

inline float Clamp01(float v) {
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    return a == b ? 0.f : Clamp01((v - a) / (b - a));
}

} // namespace engine
