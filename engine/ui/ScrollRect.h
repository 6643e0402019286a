#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A scroll view: `content` (a child of `viewport`, usually taller than it) is moved by dragging
// anywhere over the view or by the mouse wheel, keeps gliding after a flick, and springs back when
// pulled past its ends. The viewport usually has a RectMask2D so only the visible part is drawn and
// touched. A button inside the content still takes a tap; a drag that starts on it scrolls instead.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType {
        // No limits.
        Unrestricted,
        // Can be pulled past the ends, with growing resistance, and springs back on release.
        Elastic,
        // Stops at the ends.
        Clamped,
    };

    Ref<RectTransform> content;
    // The visible area; this object's own rectangle when unset.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the spring takes to bring pulled content back, roughly.
    float elasticity = 0.1f;
    bool inertia = true;
    // Fraction of the glide speed left after one second.
    float decelerationRate = 0.135f;
    // Canvas units per wheel notch.
    float scrollSensitivity = 60.f;
    // The normalised position after every change of the content's position.
    Event<Vec2> onValueChanged;

    // 0 at the left / bottom end, 1 at the right / top end, per axis; 0 on an axis whose content fits.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    // Canvas units per second of the glide.
    Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = Vec2(0.f); }
    bool IsDragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vec2 min{0.f};
        Vec2 max{0.f};
        Vec2 Size() const { return max - min; }
    };
    RectTransform* View() const;
    // The content's and the view's rectangles in the view's own space.
    bool Measure(Bounds& view, Bounds& contentBounds) const;
    // How far the content, moved by `delta`, would have to move back to sit within its limits.
    Vec2 Offset(Vec2 delta) const;
    void SetContentPosition(Vec2 anchored);
    Vec2 Axes() const { return Vec2(horizontal ? 1.f : 0.f, vertical ? 1.f : 0.f); }

    bool _dragging = false;
    Vec2 _pointerStart{0.f};
    Vec2 _contentStart{0.f};
    Vec2 _velocity{0.f};
    Vec2 _previousPosition{0.f};
    bool _hasPrevious = false;
    Vec2 _springVelocity{0.f};
};

} // namespace engine::ui
