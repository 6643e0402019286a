/*
 * Finds the camera position that puts a target at a chosen screen point without turning the
 * camera, then moves there at once or with exponential damping. It returns positions and changes
 * nothing itself.
 */
#include "engine/camera/FramingFollow.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

Vec3 FramingFollow::DesiredPosition(const Transform& target, Quat cameraRotation, float fieldOfView,
                                    float aspect) const {
    // Where the target must sit in the camera's frame to land on (screenX, screenY) at cameraDistance.
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Maps 0..1 to -1..1, so 0.75 gives 0.5; the vertical one is flipped because screenY grows
    // downwards.
    const float ndcX = screenX * 2.f - 1.f;
    const float ndcY = 1.f - screenY * 2.f;
    const Vec3 inCamera(ndcX * tanHalf * aspect * cameraDistance, ndcY * tanHalf * cameraDistance,
                        cameraDistance);
    return target.Position() - cameraRotation * inCamera;
}

Vec3 FramingFollow::Step(Vec3 current, const Transform& target, Quat cameraRotation, float fieldOfView,
                         float aspect, float deltaTime, bool snap) const {
    const Vec3 desired = DesiredPosition(target, cameraRotation, fieldOfView, aspect);
    if (snap || damping <= 0.f)
        return desired;
    // 4.605 is ln 100, leaving 1 % of the gap after `damping` seconds, whatever the frame rate.
    return current + (desired - current) * (1.f - std::exp(-deltaTime * 4.605170186f / damping));
}

} // namespace engine
