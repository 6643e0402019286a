#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

// The scene's face of the UI's pointer routing. Routing runs whether or not one exists; this component
// carries its settings and answers for it, and tools that look for "an event system in the scene" (the
// cheat menu) find it.
class EventSystem : public Component {
public:
    // Pixels a press must move before it becomes a drag; applied while this component is enabled.
    float pixelDragThreshold = 10.f;

    // The first active, enabled event system of the running engine, or null.
    static EventSystem* Current();

    GameObject* CurrentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* object);
    // The pointer is pressed and its press began over a touch target.
    bool IsPointerOverGameObject() const;

    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

} // namespace engine::ui
