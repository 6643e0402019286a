/*
 * Keeps a trail as a time-ordered queue of points: Sample removes expired points from the front
 * and appends the object's position at the back.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Vec3 TrailRenderer::HeadPosition() const {
    return transform().Position();
}

void TrailRenderer::Sample(double now) {
    while (!_points.empty() && now - _points.front().time > static_cast<double>(time))
        _points.pop_front();
    // Expiry has already run, so a trail that stops emitting still shrinks to nothing.
    if (!emitting)
        return;
    const Vec3 here = transform().Position();
    if (_points.empty() || glm::distance(_points.back().position, here) >= minVertexDistance)
        _points.push_back({here, now});
}

void TrailRenderer::OnEnable() {
    RenderSystem::Of(engine()).Register(*this);
}

void TrailRenderer::OnDisable() {
    RenderSystem::Of(engine()).Unregister(*this);
}

} // namespace engine
