/*
 * A thin front that forwards selection and pointer queries to the engine's UISystem and keeps no
 * routing state of its own.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

EventSystem* EventSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindObjectOfType<EventSystem>() : nullptr;
}

GameObject* EventSystem::CurrentSelectedGameObject() const {
    return UISystem::Of(engine()).SelectedObject();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    UISystem::Of(engine()).SetSelectedObject(object);
}

bool EventSystem::IsPointerOverGameObject() const {
    return UISystem::Of(engine()).IsPointerOverUI();
}

// Repeated on each update, so a threshold changed at run time is picked up without re-enabling.
void EventSystem::Apply() {
    UISystem::Of(engine()).dragThreshold = pixelDragThreshold;
}

} // namespace engine::ui
