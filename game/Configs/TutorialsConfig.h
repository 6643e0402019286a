#pragma once
#include "MyServices/Tutorials/TutorialType.h"

#include <vector>

namespace Configs {

// How many steps a tutorial has: only after its last step was shown and done is it recorded as
// completed. A step whose marked object is not on screen yet waits for it instead.
struct TutorialStepsConfig {
    MyServices::TutorialType tutorialType = MyServices::TutorialType::Unknown;
    int stepsCount = 0;
};

template <class V> void Visit(V& v, TutorialStepsConfig& r) {
    v("tutorialType", r.tutorialType);
    v("stepsCount", r.stepsCount);
}

// Level counters at which features and their tutorials open up, and the tutorials' lengths.
struct TutorialsConfig {
    // From this level counter on, night vision is offered and its tutorial runs.
    int nightVisionEnablingLevel = 0;
    // Below this level counter the in-game screen shows no boosters.
    int boostersEnablingLevel = 0;
    // From this level counter on, opening the menu begins the home-base tutorial.
    int baseUnlockLevel = 0;
    std::vector<TutorialStepsConfig> tutorialSteps;

    // 0 for a tutorial that is not listed.
    int StepsCount(MyServices::TutorialType type) const {
        for (const TutorialStepsConfig& steps : tutorialSteps)
            if (steps.tutorialType == type)
                return steps.stepsCount;
        return 0;
    }
};

template <class V> void Visit(V& v, TutorialsConfig& r) {
    v("nightVisionEnablingLevel", r.nightVisionEnablingLevel);
    v("boostersEnablingLevel", r.boostersEnablingLevel);
    v("baseUnlockLevel", r.baseUnlockLevel);
    v("tutorialSteps", r.tutorialSteps);
}

} // namespace Configs
