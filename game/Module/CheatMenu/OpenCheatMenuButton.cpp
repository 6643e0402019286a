#include "Module/CheatMenu/OpenCheatMenuButton.h"

#include "engine/core/GameObject.h"

namespace Module::CheatMenu {

void OpenCheatMenuButton::Awake() {
    if (!button)
        button = gameObject().GetComponent<engine::ui::Button>();
    if (!rectTransform)
        rectTransform = gameObject().GetComponent<engine::ui::RectTransform>();
}

void OpenCheatMenuButton::OnInitializePotentialDrag(engine::ui::PointerEventData&) {
    // The default threshold keeps a slightly shaky tap a click.
}

void OpenCheatMenuButton::OnBeginDrag(engine::ui::PointerEventData&) {
    if (button)
        button->interactable = false;
}

void OpenCheatMenuButton::OnDrag(engine::ui::PointerEventData& e) {
    if (!rectTransform)
        return;
    // The delta is in screen pixels; the button lives in the canvas's scaled units.
    const float scale = canvas ? canvas->ScaleFactor() : 1.f;
    rectTransform->SetAnchoredPosition(rectTransform->AnchoredPosition() +
                                       e.delta / (scale > 0.f ? scale : 1.f));
}

void OpenCheatMenuButton::OnEndDrag(engine::ui::PointerEventData&) {
    if (button)
        button->interactable = true;
}

} // namespace Module::CheatMenu
