#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Module::CheatMenu {

// The floating button that opens the panel. It can be dragged out of the way: while dragged it follows
// the finger and takes no click, so letting go after a drag does not open the panel.
class OpenCheatMenuButton : public engine::Component,
                            public engine::ui::IInitializePotentialDragHandler,
                            public engine::ui::IBeginDragHandler,
                            public engine::ui::IDragHandler,
                            public engine::ui::IEndDragHandler {
public:
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::RectTransform> rectTransform;

    void Awake() override;
    void OnInitializePotentialDrag(engine::ui::PointerEventData& e) override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
};

} // namespace Module::CheatMenu
