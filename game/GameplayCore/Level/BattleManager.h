#pragma once
#include "GameplayCore/Destruction/TeamType.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <vector>

namespace Configs {
struct BattleConfig;
}
namespace MyServices {
class StaticDataService;
}

namespace GameplayCore {

class DestroyableObject;
class LevelManager;

// Lets the ships of one team pick targets in the other and shares a team's firepower out among its ships.
class BattleManager {
public:
    // Collects every destroyable object under the level's target root, as it stands now.
    BattleManager();

    // A random living mandatory target of another team than `vehicle`'s: true and a random point of its
    // target box in `targetPosition`; false and (0, 0, 0) when there is none.
    bool ChooseTarget(const DestroyableObject& vehicle, engine::Vec3& targetPosition) const;
    // The damage of one salvo of `vehicle`: its team's damage shared by every object of that team
    // (destroyed and non-mandatory ones included).
    float CalculateDamage(const DestroyableObject& vehicle) const;

    const Configs::BattleConfig* BattleConfig() const;

private:
    struct Target {
        engine::Ref<DestroyableObject> object;
        GameplayCore::TeamType teamType;
    };

    LevelManager* _levelManager = nullptr;
    MyServices::StaticDataService* _dataService = nullptr;
    std::vector<Target> _allTargets;
};

} // namespace GameplayCore
