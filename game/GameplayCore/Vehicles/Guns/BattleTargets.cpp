/*
 * Passes a ship's questions on to the battle manager, reached through the shooter's level. When
 * either is absent, there is no target and the damage is zero.
 */
#include "GameplayCore/Vehicles/Guns/BattleTargets.h"

#include "GameplayCore/Level/BattleManager.h"
#include "GameplayCore/Level/LevelManager.h"
#include "GameplayCore/Vehicles/Vehicle.h"

namespace GameplayCore {

std::optional<engine::Vec3> BattleTargets::ChooseTarget(const Vehicle& shooter) {
    LevelManager* level = shooter.GetLevelManager();
    BattleManager* battle = level ? level->BattleManager() : nullptr;
    engine::Vec3 target(0.f);
    // The out parameter counts only when the call returns true, so a refusal becomes an empty
    // optional rather than the origin.
    if (!battle || !battle->ChooseTarget(shooter, target))
        return std::nullopt;
    return target;
}

float BattleTargets::CalculateDamage(const Vehicle& shooter) {
    LevelManager* level = shooter.GetLevelManager();
    BattleManager* battle = level ? level->BattleManager() : nullptr;
    return battle ? battle->CalculateDamage(shooter) : 0.f;
}

} // namespace GameplayCore
