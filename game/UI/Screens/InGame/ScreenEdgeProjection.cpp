#include "UI/Screens/InGame/ScreenEdgeProjection.h"

#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace UI {

namespace screen_edge {

constexpr float kRadToDeg = 57.29578f;

} // namespace screen_edge

ScreenEdgeProjection ScreenEdgeProjection::Of(const engine::Camera& camera, engine::Vec3 worldPosition,
                                              const engine::ui::RectTransform& bounds) {
    ScreenEdgeProjection p;
    engine::Vec3 viewport = camera.WorldToViewportPoint(worldPosition);
    p.behind = viewport.z <= 0.f;
    p.inView = !p.behind && viewport.x >= 0.f && viewport.x <= 1.f && viewport.y >= 0.f && viewport.y <= 1.f;
    if (p.behind) {
        viewport.x = 1.f - viewport.x;
        viewport.y = 1.f - viewport.y;
    }
    const engine::Vec3 screen = camera.ViewportToScreenPoint(viewport);
    p.rect = bounds.GetRect();
    p.centre = p.rect.Center();
    if (!bounds.ScreenPointToLocalPoint({screen.x, screen.y}, p.local))
        p.local = p.centre;
    p.direction = p.local - p.centre;
    return p;
}

engine::Vec2 ScreenEdgeProjection::EdgePoint(engine::Vec2 towards) const {
    const float halfW = rect.width * 0.5f, halfH = rect.height * 0.5f;
    const float tx = std::abs(towards.x) > 0.f ? halfW / std::abs(towards.x) : INFINITY;
    const float ty = std::abs(towards.y) > 0.f ? halfH / std::abs(towards.y) : INFINITY;
    return centre + towards * std::min(tx, ty);
}

float ScreenEdgeProjection::AngleTowards(engine::Vec2 towards) {
    return std::atan2(-towards.y, -towards.x) * screen_edge::kRadToDeg + 90.f;
}

} // namespace UI
