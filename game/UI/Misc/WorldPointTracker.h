#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/math/Math.h"
#include "engine/ui/UIRect.h"

#include <functional>

namespace engine {
class Camera;
}

namespace UI {

// Keeps a screen-space UI element on the screen projection of a scene object, so UI that belongs to a
// 3D thing (the tutorial's hand on a target) points at it as the camera flies. A point off the screen
// or behind the camera is held at the nearest edge of the parent's rectangle, inset by `edgeInset` (or by
// the wider `heldInset` and `heldBottomInset`, so what hangs off a point held there stays in sight).
class WorldPointTracker : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    // Canvas units kept free at the parent's edges.
    float edgeInset = 60.f;
    // Canvas units kept free at the sides and top, and at the bottom, while the point is off the screen
    // (for UI drawn round the point, or a strip over the bottom of the screen); an edge takes the larger
    // of its held inset and `edgeInset`.
    float heldInset = 0.f;
    float heldBottomInset = 0.f;
    // Moves the point, in screen pixels, off what the element must not cover (the cockpit's bars, the
    // briefing); it gets the rectangle the point is held in and keeps it there. None: the point stays.
    std::function<engine::Vec2(engine::Vec2 screenPoint, const engine::ui::Rect& within)> keepClear;

    void Track(engine::GameObject* object);
    // Moves the element now; also run every frame once the camera is placed.
    void Follow();
    // Whether the target's point is on the screen (in front of the camera, inside the parent's rectangle).
    bool IsTargetOnScreen() const { return _onScreen; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { Follow(); }

private:
    engine::Camera* Camera() const;

    engine::ListenerId _camerasPlaced = 0;
    bool _onScreen = false;
};

} // namespace UI
