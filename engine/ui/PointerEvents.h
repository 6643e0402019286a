#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine::ui {

// One press of the pointer (the first finger, or the left mouse button) from down to up.
struct PointerEventData {
    // The mouse's left button, as a pointer id; fingers use their finger id.
    static constexpr int kMouse = -1;

    int pointerId = kMouse;
    // Screen pixels, origin at the bottom-left.
    Vec2 position{0.f};
    Vec2 pressPosition{0.f};
    // Movement since the previous frame of this press.
    Vec2 delta{0.f};
    // The topmost touch target under the pointer when the event was raised (between events it may be
    // that of an earlier one: a move that no handler hears leaves it as it was).
    Ref<GameObject> pointerCurrentRaycast;
    // The object that took the press (its down or click handler) and the object first hit.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    // The object that takes drags of this press.
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    // Cleared when the press turns into a drag of another object: releasing then clicks nothing.
    bool eligibleForClick = false;
    // A drag handler may clear this (in OnInitializePotentialDrag) to follow the pointer from the first
    // pixel.
    bool useDragThreshold = true;
    // Wheel notches of a scroll event (x to the right, y turned away from the user).
    Vec2 scrollDelta{0.f};
};

// Handlers a component implements to take pointer events. The event goes to the first object, from the
// touched one up through its parents, that has an enabled component implementing the handler.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Pressed and released over the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// The mouse wheel turned over the object (the event goes to the first handler up from the object under
// the mouse, pressed or not).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
// Selection moves to the widget pressed last (an input field takes typed text while selected).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

} // namespace engine::ui
