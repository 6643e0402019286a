#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
}

namespace GameplayCore {

// A wave decoration that keeps in front of the camera at the water line, whatever the camera's pitch.
class WaterWaves : public engine::Component {
public:
    // x: sideways and z: forward distance from the camera; y is not used.
    engine::Vec3 offset{0.f, 0.f, 30.f};

    // Follows the scene's main camera from now on.
    void Init();
    void Update() override;
    engine::Vec3 CalculatePosition() const;

private:
    engine::Ref<engine::Camera> _cameraTransform;
};

} // namespace GameplayCore
