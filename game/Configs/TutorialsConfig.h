#pragma once

namespace Configs {

// Level counters at which features and their tutorials open up.
struct TutorialsConfig {
    // From this level counter on, night vision is offered and its tutorial runs.
    int nightVisionEnablingLevel = 0;
    // Below this level counter the in-game screen shows no boosters.
    int boostersEnablingLevel = 0;
    // From this level counter on, opening the menu begins the home-base tutorial.
    int baseUnlockLevel = 0;
};

template <class V> void Visit(V& v, TutorialsConfig& r) {
    v("nightVisionEnablingLevel", r.nightVisionEnablingLevel);
    v("boostersEnablingLevel", r.boostersEnablingLevel);
    v("baseUnlockLevel", r.baseUnlockLevel);
}

} // namespace Configs
