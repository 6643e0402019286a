#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Transform;

// Keeps the follow target `cameraDistance` in front of its virtual camera, at a chosen place on the screen,
// without turning the camera: `screenX` runs 0..1 from the left edge, `screenY` 0..1 from the top edge
// (0.5, 0.5 is the centre).
class FramingFollow : public Component {
public:
    float cameraDistance = 10.f;
    float screenX = 0.5f;
    float screenY = 0.5f;
    // Seconds to close 99 % of a gap; 0 follows rigidly.
    float damping = 0.f;

    Vec3 DesiredPosition(const Transform& target, Quat cameraRotation, float fieldOfView, float aspect) const;
    Vec3 Step(Vec3 current, const Transform& target, Quat cameraRotation, float fieldOfView, float aspect,
              float deltaTime, bool snap) const;
};

} // namespace engine
