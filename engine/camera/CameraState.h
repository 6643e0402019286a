#pragma once
#include "engine/math/Math.h"

namespace engine {

// Where a camera is and how it sees: what a virtual camera computes and a brain hands to its Camera.
struct CameraState {
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;

    // Part way from `a` to `b`: positions and lens values in a straight line, the rotation along the
    // shortest arc.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
        CameraState s;
        s.position = glm::mix(a.position, b.position, t);
        s.rotation = glm::slerp(a.rotation, b.rotation, t);
        s.fieldOfView = engine::Lerp(a.fieldOfView, b.fieldOfView, t);
        s.nearClipPlane = engine::Lerp(a.nearClipPlane, b.nearClipPlane, t);
        s.farClipPlane = engine::Lerp(a.farClipPlane, b.farClipPlane, t);
        return s;
    }
};

} // namespace engine
