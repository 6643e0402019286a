#pragma once
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

// Base of the widgets a player presses: an interactable flag, the pressed and disabled looks of its
// target graphic, and the selection (the widget pressed last).
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Pressed, Selected, Disabled };
    struct ColorBlock {
        Color normal = Colors::White;
        Color pressed{0.78f, 0.78f, 0.78f, 1.f};
        Color selected{0.96f, 0.96f, 0.96f, 1.f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic that shows the look; the widget's own graphic unless set.
    Ref<Graphic> targetGraphic;

    // Its own flag, enabled and active, and no non-interactable group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    bool IsSelected() const { return _selected; }
    SelectionState CurrentState() const;
    // Tints the target graphic for the current state (the layout pass calls it every frame).
    // `groupsInteractable`: no non-interactable group above it, which the pass knows from its walk down.
    void UpdateVisual(bool groupsInteractable);

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override { _selected = true; }
    void OnDeselect() override { _selected = false; }

private:
    SelectionState StateWithin(bool groupsInteractable) const;

    bool _pressed = false;
    bool _selected = false;
};

const char* ToString(Selectable::SelectionState state);

// A push button: a press released over it invokes onClick. Listeners may name an owner
// (onClick.AddListener(owner->LifeToken(), fn)) and are then skipped once their owner is destroyed.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

// Raw press, release, click and drag events of an element, for widgets that act on holding
// (a build button that spends while it is held) or on dragging.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerUp;
    Event<const PointerEventData&> onPointerClick;
    Event<const PointerEventData&> onBeginDrag;
    Event<const PointerEventData&> onDrag;
    Event<const PointerEventData&> onEndDrag;

    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
};

} // namespace engine::ui
