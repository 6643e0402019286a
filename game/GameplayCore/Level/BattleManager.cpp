/*
 * Answers two questions for a firing ship: where to aim and how hard to hit. The constructor takes
 * one snapshot of the objects under the target root, with their teams. ChooseTarget filters that
 * list by each object's present state, while CalculateDamage counts it whole, so losses change the
 * first answer but not the second.
 */
#include "GameplayCore/Level/BattleManager.h"

#include "Configs/MainGameConfig.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "GameplayCore/Level/LevelManager.h"
#include "GameplayCore/Level/LevelTargetsHolder.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

#include <algorithm>

namespace GameplayCore {

BattleManager::BattleManager() {
    _levelManager = engine::Engine::Current().FindObjectOfType<LevelManager>();
    _dataService = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    LevelTargetsHolder* holder = _levelManager ? _levelManager->LevelTargetsHolder() : nullptr;
    // Also reached when the level manager exists but has no holder stored yet.
    if (!holder)
        holder = engine::Engine::Current().FindObjectOfType<GameplayCore::LevelTargetsHolder>();
    if (!holder)
        return;
    for (DestroyableObject* object : holder->gameObject().GetComponentsInChildren<DestroyableObject>())
        _allTargets.push_back({engine::Ref<DestroyableObject>(object), object->TeamType()});
}

const Configs::BattleConfig* BattleManager::BattleConfig() const {
    const auto* config = _dataService ? _dataService->GetMainGameConfig() : nullptr;
    return config ? &config->battleConfig : nullptr;
}

bool BattleManager::ChooseTarget(const DestroyableObject& vehicle, engine::Vec3& targetPosition) const {
    targetPosition = engine::Vec3(0.f);
    std::vector<DestroyableObject*> candidates;
    // The team comes from the snapshot, but destruction and the mandatory flag are asked of the
    // object now; a handle that has gone null is skipped.
    for (const Target& target : _allTargets) {
        DestroyableObject* object = target.object.Get();
        if (object && target.teamType != vehicle.TeamType() && !object->WasDestroyed() &&
            object->IsMandatoryTarget())
            candidates.push_back(object);
    }
    if (candidates.empty())
        return false;
    // The index has to stay below the size: three candidates allow 0, 1 or 2.
    const int index = engine::Random::Shared().Range(0, static_cast<int>(candidates.size()));
    targetPosition = candidates[static_cast<std::size_t>(index)]->GetRandomBodyPosition();
    return true;
}

float BattleManager::CalculateDamage(const DestroyableObject& vehicle) const {
    const auto* battleConfig = BattleConfig();
    const auto* team = battleConfig ? battleConfig->GetTeam(vehicle.TeamType()) : nullptr;
    if (!team) {
        // A team the configuration does not arm fires blanks rather than a made-up damage.
        engine::Log::Warning("There is no battle team damage for {0}",
                             engine::json::EnumName(vehicle.TeamType()));
        return 0.f;
    }
    // With damageForTeam 100 and four listed members each salvo does 25. After one is destroyed
    // the other three still do 25 each, so the team's total drops to 75.
    const auto members = std::count_if(_allTargets.begin(), _allTargets.end(),
                                       [&](const Target& t) { return t.teamType == vehicle.TeamType(); });
    // A ship outside the target root still fires with its team's whole share.
    return members > 0 ? team->damageForTeam / static_cast<float>(members) : team->damageForTeam;
}

} // namespace GameplayCore
