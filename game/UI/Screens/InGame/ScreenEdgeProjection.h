#pragma once
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
} // namespace engine

namespace UI {

// Where a point of the world falls on a screen rectangle, for the markers that sit on its edge and point
// at things off screen (target arrows, the incoming-fire warning).
struct ScreenEdgeProjection {
    // Below this the direction from the centre is taken as none (a point straight ahead or behind).
    static constexpr float kNoDirection = 1e-3f;

    engine::ui::Rect rect;
    engine::Vec2 centre{0.f};
    // The point in the rectangle's local space (its centre when the point cannot be brought there).
    engine::Vec2 local{0.f};
    // From the centre towards the point; near zero when the point is straight ahead or behind.
    engine::Vec2 direction{0.f};
    bool behind = false;
    // In front of the camera and inside its view.
    bool inView = false;

    // What stays the same for every point placed in one frame: the camera's matrices and the
    // rectangle's place on screen. A screen of target arrows places dozens of points a frame.
    struct View {
        engine::Mat4 viewProjection{1.f};
        engine::Vec3 cameraPosition{0.f};
        engine::Vec3 cameraForward{0.f, 0.f, 1.f};
        engine::Vec4 pixelRect{0.f};
        engine::ui::Rect rect;
        engine::Mat4 boundsToScreen{1.f};

        static View Of(const engine::Camera& camera, const engine::ui::RectTransform& bounds);
    };

    // Behind the camera the perspective divide mirrors the point through the view's centre; it is
    // mirrored back, so the direction is the way the player has to turn.
    static ScreenEdgeProjection Of(const engine::Camera& camera, engine::Vec3 worldPosition,
                                   const engine::ui::RectTransform& bounds);
    static ScreenEdgeProjection Of(const View& view, engine::Vec3 worldPosition);

    // The point of the rectangle's edge along `towards` from its centre.
    engine::Vec2 EdgePoint(engine::Vec2 towards) const;

    // Degrees that turn a picture pointing up towards `towards`.
    static float AngleTowards(engine::Vec2 towards);

    // Whether a marker placed at `local` on the edge of `rect` sits on its left or right side (and so
    // slides up and down to keep clear of things) rather than on its top or bottom.
    static bool OnSideEdge(engine::Vec2 local, const engine::ui::Rect& rect) {
        constexpr float kOnEdge = 0.5f;
        return local.x <= rect.XMin() + kOnEdge || local.x >= rect.XMax() - kOnEdge;
    }
};

} // namespace UI
