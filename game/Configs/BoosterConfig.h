#pragma once
#include "Configs/UpgradesPackConfig.h"
#include "MyServices/Boosters/BoosterType.h"
#include "engine/json/Fields.h"

#include <string>

namespace Configs {

// One booster; the three in-level booster kinds derive from it with their own numbers.
struct BoosterConfig {
    virtual ~BoosterConfig() = default;

    MyServices::BoosterType boosterType = MyServices::BoosterType::Unknown;
    // Its real value is the booster's strength.
    UpgradesPackConfig upgradesPackConfig;
    std::string boosterIcon;
    std::string title;
    std::string description;
    // Labels the booster's upgrade value on the boosters screen.
    std::string metricName;
    // Displayed rank from which the booster is available.
    int unlockRank = 0;

    bool IsUnlocked(int currentRankIndex) const { return currentRankIndex + 1 >= unlockRank; }
};

template <class V> void Visit(V& v, BoosterConfig& r) {
    v("boosterType", r.boosterType);
    v("upgradesPackConfig", r.upgradesPackConfig);
    v("boosterIcon", r.boosterIcon);
    v("title", r.title);
    v("description", r.description);
    v("metricName", r.metricName);
    v("unlockRank", r.unlockRank);
}

// Kinds: RocketLaunchConfig, AtomicBombConfig, ShieldConfig.
const engine::json::Polymorphic<BoosterConfig>& PolymorphicTypes(BoosterConfig*);

} // namespace Configs
