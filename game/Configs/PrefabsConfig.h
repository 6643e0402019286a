#pragma once
#include "engine/json/Fields.h"

#include <string>

namespace Configs {

// Names of shared object templates.
struct PrefabsConfig {
    // The flying reward icon.
    std::string floatingReward;
    // The tutorials' pointing hand.
    std::string tutorialHand;
    // Not used by the game; kept so older content still loads.
    std::string AntiAirRound;
    // The gems effect of a base unit being built.
    std::string gemsArrivingEffect;
};

template <class V> void Visit(V& v, PrefabsConfig& r) {
    v("floatingReward", r.floatingReward);
    v("tutorialHand", r.tutorialHand);
    v("AntiAirRound", r.AntiAirRound, engine::json::Optional);
    v("gemsArrivingEffect", r.gemsArrivingEffect);
}

} // namespace Configs
