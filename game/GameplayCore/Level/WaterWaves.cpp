#include "GameplayCore/Level/WaterWaves.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace GameplayCore {

void WaterWaves::Init() {
    _cameraTransform = engine::Camera::Main();
}

void WaterWaves::Update() {
    if (!_cameraTransform)
        return;
    transform().SetPosition(CalculatePosition());
}

engine::Vec3 WaterWaves::CalculatePosition() const {
    const engine::Transform& camera = _cameraTransform->transform();
    const engine::Vec3 forward = camera.Forward();
    const engine::Vec3 right = camera.Right();
    // The camera's pitch (its Euler angle about x, positive looking down), taken off its forward direction.
    const float pitch = std::asin(std::clamp(-forward.y, -1.f, 1.f));
    const engine::Vec3 flat = glm::angleAxis(-pitch, right) * forward;
    const engine::Vec3 p = camera.Position();
    // The camera's own height is left out: the waves stay on the water line.
    return engine::Vec3(p.x + flat.x * offset.z + right.x * offset.x,
                        flat.y * offset.z + 0.01f + right.y * offset.x,
                        p.z + flat.z * offset.z + right.z * offset.x);
}

} // namespace GameplayCore
