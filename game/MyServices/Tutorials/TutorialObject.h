#pragma once
#include "MyServices/Tutorials/TutorialType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/math/Math.h"

namespace MyServices {

// Marks a user-interface object that takes part in one step of one tutorial. The tutorials service
// collects the active markers under the UI root; the marked object shows or hides its own highlight
// from the two events. A marker that appears or goes while its step runs (a window opened late, rows
// rebuilt, a screen hidden) tells the service, so the hand comes and goes with it.
class TutorialObject : public engine::Component {
public:
    engine::Event<> onTutorialStepBegan;
    engine::Event<> onTutorialStepEnded;

    TutorialType tutorialType = TutorialType::Unknown;
    // 0-based.
    int tutorialStep = 0;
    // Whether the pointing hand comes to this object during its step.
    bool hasFinger = false;
    // Where the hand points; the marked object itself when unset.
    engine::Ref<engine::GameObject> fingerPosition;

    // The object the hand points at.
    engine::GameObject& FingerObject() const {
        if (engine::GameObject* target = fingerPosition.Get())
            return *target;
        return gameObject();
    }
    // The hand's target point in world (for the UI: screen) space.
    engine::Vec3 FingerTarget() const { return FingerObject().transform().Position(); }

    // Puts a marker on `object` at run time (the fields are set before the service hears of it).
    static TutorialObject* Mark(engine::GameObject& object, TutorialType type, int step, bool hasFinger);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace MyServices
