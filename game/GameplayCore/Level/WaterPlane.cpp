/*
 * Scrolls the water texture sideways at a speed drawn once in Awake; without a mesh renderer the
 * speed is still drawn, but Update leaves at once.
 */
#include "GameplayCore/Level/WaterPlane.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"

namespace GameplayCore {

void WaterPlane::Awake() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
        _material = &renderer->material();
        const engine::Vec3 scale = transform().localScale;
        // Tiling follows the local x and z scale, so a larger plane repeats the texture instead of
        // stretching it.
        _material->mainTextureScale = engine::Vec2(scale.x, scale.z);
    }
    _offset = engine::Random::Shared().Range(offsetSpeed.x, offsetSpeed.y);
}

void WaterPlane::Update() {
    if (!_material)
        return;
    _material->mainTextureOffset += engine::Vec2(1.f, 0.f) * _offset * engine().time().deltaTime;
}

} // namespace GameplayCore
