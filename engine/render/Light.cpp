/*
 * Keeps a light registered with its engine's RenderSystem while enabled, and derives its direction
 * from the transform's forward axis.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Vec3 Light::Direction() const {
    return transform().Forward();
}

void Light::OnEnable() {
    RenderSystem::Of(engine()).Register(*this);
}

void Light::OnDisable() {
    RenderSystem::Of(engine()).Unregister(*this);
}

} // namespace engine
