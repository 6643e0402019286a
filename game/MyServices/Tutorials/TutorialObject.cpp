#include "MyServices/Tutorials/TutorialObject.h"

#include "Infrastructure/AllServices.h"
#include "MyServices/Tutorials/TutorialsService.h"

namespace MyServices {

TutorialObject* TutorialObject::Mark(engine::GameObject& object, TutorialType type, int step,
                                     bool hasFinger) {
    // An object already in the scene wakes a component as it is added, before these fields are set.
    auto* marker = object.AddComponent<TutorialObject>();
    marker->tutorialType = type;
    marker->tutorialStep = step;
    marker->hasFinger = hasFinger;
    if (marker->IsActiveAndEnabled())
        marker->OnEnable();
    return marker;
}

void TutorialObject::OnEnable() {
    if (auto* tutorials = Infrastructure::AllServices::Container().Single<TutorialsService>())
        tutorials->OnTutorialObjectEnabled(*this);
}

void TutorialObject::OnDisable() {
    if (auto* tutorials = Infrastructure::AllServices::Container().Single<TutorialsService>())
        tutorials->OnTutorialObjectDisabled(*this);
}

} // namespace MyServices
