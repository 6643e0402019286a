/*
 * Projects a world point onto a screen rectangle and derives from it an edge point and a marker
 * angle. Each point goes from world to clip space, viewport, screen pixel and then rectangle-local
 * units. A View is a snapshot, so it has to be taken again once the camera or the rectangle moves.
 */
#include "UI/Screens/InGame/ScreenEdgeProjection.h"

#include "engine/render/Camera.h"
#include "engine/ui/PlaneProjection.h"

#include <algorithm>
#include <cmath>

namespace UI {

namespace screen_edge {

constexpr float kRadToDeg = 57.29578f;

} // namespace screen_edge

ScreenEdgeProjection::View ScreenEdgeProjection::View::Of(const engine::Camera& camera,
                                                          const engine::ui::RectTransform& bounds) {
    View view;
    view.viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    const engine::Transform& t = camera.transform();
    view.cameraPosition = t.Position();
    view.cameraForward = t.Forward();
    view.pixelRect = camera.PixelRect();
    view.rect = bounds.GetRect();
    view.boundsToScreen = bounds.LocalToScreenMatrix();
    return view;
}

ScreenEdgeProjection ScreenEdgeProjection::Of(const engine::Camera& camera, engine::Vec3 worldPosition,
                                              const engine::ui::RectTransform& bounds) {
    return Of(View::Of(camera, bounds), worldPosition);
}

ScreenEdgeProjection ScreenEdgeProjection::Of(const View& view, engine::Vec3 worldPosition) {
    ScreenEdgeProjection p;
    // The camera's world-to-viewport mapping, with its matrices worked out once for the frame.
    const engine::Vec4 clip = view.viewProjection * engine::Vec4(worldPosition, 1.f);
    // Keeps the divide finite for a point level with the camera, where w nears zero.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const engine::Vec3 ndc = engine::Vec3(clip) / w;
    // The third component is the distance along the camera's forward axis, not a normalised depth;
    // zero counts as behind.
    engine::Vec3 viewport(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f,
                          glm::dot(worldPosition - view.cameraPosition, view.cameraForward));
    p.behind = viewport.z <= 0.f;
    p.inView = !p.behind && viewport.x >= 0.f && viewport.x <= 1.f && viewport.y >= 0.f && viewport.y <= 1.f;
    if (p.behind) {
        // A mirrored x of 0.8 becomes 0.2, swapping sides about 0.5.
        viewport.x = 1.f - viewport.x;
        viewport.y = 1.f - viewport.y;
    }
    const engine::Vec4& r = view.pixelRect;
    const engine::Vec2 screen(r.x + viewport.x * r.z, r.y + viewport.y * r.w);
    p.rect = view.rect;
    p.centre = p.rect.Center();
    if (!engine::ui::PlaneProjection::ToLocal(view.boundsToScreen, screen, p.local))
        p.local = p.centre;
    p.direction = p.local - p.centre;
    return p;
}

engine::Vec2 ScreenEdgeProjection::EdgePoint(engine::Vec2 towards) const {
    const float halfW = rect.width * 0.5f, halfH = rect.height * 0.5f;
    // The smaller factor is the side met first: in a 200 by 100 rectangle, (1, 1) gives 100 and
    // 50, so the point is centre + (50, 50). Length cancels out, but `towards` must not be zero.
    const float tx = std::abs(towards.x) > 0.f ? halfW / std::abs(towards.x) : INFINITY;
    const float ty = std::abs(towards.y) > 0.f ? halfH / std::abs(towards.y) : INFINITY;
    return centre + towards * std::min(tx, ty);
}

float ScreenEdgeProjection::AngleTowards(engine::Vec2 towards) {
    // Up gives 0, right -90, left 90 and down 180.
    return std::atan2(-towards.y, -towards.x) * screen_edge::kRadToDeg + 90.f;
}

} // namespace UI
