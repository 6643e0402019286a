/*
 * Works out the look of a pressable widget and guards its input. Pointer and selection events set
 * the _pressed and _selected flags, StateWithin ranks them together with the interactable checks,
 * and UpdateVisual writes the matching tint to the target graphic. Button adds a click event
 * behind the same check.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

const char* ToString(Selectable::SelectionState state) {
    switch (state) {
    case Selectable::SelectionState::Normal:
        return "Normal";
    case Selectable::SelectionState::Pressed:
        return "Pressed";
    case Selectable::SelectionState::Selected:
        return "Selected";
    case Selectable::SelectionState::Disabled:
        return "Disabled";
    }
    return "?";
}

void Selectable::Awake() {
    // A graphic assigned earlier is kept.
    if (!targetGraphic)
        targetGraphic = Ref<Graphic>(gameObject().GetComponent<Graphic>());
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && EffectiveGroupState(gameObject()).interactable;
}

Selectable::SelectionState Selectable::CurrentState() const {
    return StateWithin(EffectiveGroupState(gameObject()).interactable);
}

Selectable::SelectionState Selectable::StateWithin(bool groupsInteractable) const {
    // The order sets the priority: disabled hides pressed, and pressed hides selected.
    if (!interactable || !IsActiveAndEnabled() || !groupsInteractable)
        return SelectionState::Disabled;
    if (_pressed)
        return SelectionState::Pressed;
    if (_selected)
        return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::UpdateVisual(bool groupsInteractable) {
    Graphic* g = targetGraphic.Get();
    if (!g || transition != Transition::ColorTint)
        return;
    switch (StateWithin(groupsInteractable)) {
    case SelectionState::Normal:
        g->tint = colors.normal;
        break;
    case SelectionState::Pressed:
        g->tint = colors.pressed;
        break;
    case SelectionState::Selected:
        g->tint = colors.selected;
        break;
    case SelectionState::Disabled:
        g->tint = colors.disabled;
        break;
    }
}

void Selectable::OnDisable() {
    // Cleared here so the widget doesn't come back pressed if the release never reaches it.
    _pressed = false;
    _selected = false;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable())
        return;
    _pressed = true;
    // Selection goes through the UI system; _selected itself is set in OnSelect.
    UISystem::Of(engine()).SetSelectedObject(&gameObject());
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not guarded by IsInteractable, so a widget disabled during a press still lets go.
    _pressed = false;
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable())
        return;
    onClick.Invoke();
}

} // namespace engine::ui
