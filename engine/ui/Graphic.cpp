/*
 * On waking, a graphic adds a RectTransform if its object has none; an existing one is kept.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::GetRectTransform() const {
    return RectOf(gameObject());
}

void Graphic::Awake() {
    if (!RectOf(gameObject()))
        gameObject().AddComponent<RectTransform>();
}

} // namespace engine::ui
