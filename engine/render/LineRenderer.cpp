/*
 * Stores a list of points, hands them out in world space when asked, and enters or leaves the
 * RenderSystem as the component is enabled or disabled.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Clamping comes before the cast because a negative int would turn into a huge size_t. Growing
    // or shrinking keeps the points that still fit.
    _positions.resize(static_cast<size_t>(std::max(count, 0)), Vec3(0.f));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < PositionCount())
        _positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? _positions[static_cast<size_t>(index)] : Vec3(0.f);
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace)
        return _positions;
    std::vector<Vec3> out;
    out.reserve(_positions.size());
    const Mat4 m = transform().LocalToWorldMatrix();
    for (const Vec3& p : _positions)
        out.push_back(Vec3(m * Vec4(p, 1.f)));
    return out;
}

void LineRenderer::OnEnable() {
    RenderSystem::Of(engine()).Register(*this);
}

void LineRenderer::OnDisable() {
    RenderSystem::Of(engine()).Unregister(*this);
}

} // namespace engine
