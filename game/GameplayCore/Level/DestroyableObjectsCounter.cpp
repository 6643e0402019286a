/*
 * Keeps the score of a level's destructions. The constructor records each object under the root in
 * two parallel lists, handles and plain facts; OnEnemyDestroyed then marks the facts, adds to the
 * tally per configuration and raises the event. Targets left and rewards are computed from the
 * facts, while the paged list and the destroyed counts come from the tally.
 */
#include "GameplayCore/Level/DestroyableObjectsCounter.h"

#include "Configs/MainGameConfig.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace GameplayCore {

DestroyableObjectsCounter::DestroyableObjectsCounter(LevelManager* levelManager,
                                                     engine::Transform* destroyableObjsHolder)
    : _destroyableObjsHolder(destroyableObjsHolder), _levelManager(levelManager) {
    _dataService = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    if (!_destroyableObjsHolder)
        return;
    for (DestroyableObject* object :
         _destroyableObjsHolder->gameObject().GetComponentsInChildren<DestroyableObject>()) {
        // Init runs before the object's configuration, team and flags are copied below, so the
        // copies hold what it has set up.
        object->Init();
        if (object->IsMandatoryTarget())
            _mandatoryTargets.emplace_back(object);
        _allDestroyableObjects.emplace_back(object);
        _targets.push_back(
            {object->Config(), object->TeamType(), object->IsMandatoryTarget(), object->WasDestroyed()});
    }
}

// An object that is not in the list still enters the tally and raises the event, but it earns no
// reward, since rewards are summed over _targets.
void DestroyableObjectsCounter::OnEnemyDestroyed(const DestroyableObject& destroyableObject) {
    for (std::size_t i = 0; i < _targets.size(); ++i)
        if (_allDestroyableObjects[i].Get() == &destroyableObject) {
            _targets[i].destroyed = true;
            _lastDestroyed = _allDestroyableObjects[i];
        }
    _lastDestroyedPosition = destroyableObject.transform().Position();
    const auto* key = destroyableObject.Config();
    // Kinds are told apart by configuration address: two ships sharing one configuration make a
    // single entry with count 2.
    auto entry = std::find_if(_destroyedVehicles.begin(), _destroyedVehicles.end(),
                              [key](const auto& pair) { return pair.first == key; });
    if (entry == _destroyedVehicles.end()) {
        _destroyedVehicles.emplace_back(key, 0);
        entry = std::prev(_destroyedVehicles.end());
    }
    ++entry->second;
    // Raised last because listeners such as a scenario's CheckForEnd count the targets left at
    // once; the final kill must already be marked by then.
    onVehicleDestroyed.Invoke();
}

int DestroyableObjectsCounter::MandatoryTargetsLeftForTeam(GameplayCore::TeamType teamType) const {
    return static_cast<int>(std::count_if(_targets.begin(), _targets.end(), [&](const Target& t) {
        return t.isMandatoryTarget && t.teamType == teamType && !t.destroyed;
    }));
}

DestroyedObjectsTally DestroyableObjectsCounter::GetDestroyedVehicles(int startIndex, int count) const {
    const int size = static_cast<int>(_destroyedVehicles.size());
    const int begin = std::max(startIndex, 0);
    // With five kinds, start 3 and count 4, the end is min(7, 5) = 5 and two kinds come back. A
    // negative start counts as 0 and a negative count gives an empty list.
    const int end = std::min(begin + std::max(count, 0), size);
    if (begin >= end)
        return {};
    return DestroyedObjectsTally(_destroyedVehicles.begin() + begin, _destroyedVehicles.begin() + end);
}

int DestroyableObjectsCounter::GetRewardAmount(MyServices::CurrencyID currencyID) const {
    const auto* config = _dataService ? _dataService->GetMainGameConfig() : nullptr;
    // Without a configuration mandatory targets pay the plain amount and the gem bonus below is
    // left out.
    const int modifier = config ? config->mandatoryTargetRewardModifier : 1;
    int sum = 0;
    int destroyedMandatory = 0;
    for (const Target& target : _targets) {
        if (!target.destroyed)
            continue;
        if (target.isMandatoryTarget)
            ++destroyedMandatory;
        if (const auto* pair = target.config ? target.config->GetCurrencyPair(currencyID) : nullptr)
            sum += pair->amount * (target.isMandatoryTarget ? modifier : 1);
    }
    // Gems get a flat bonus per destroyed mandatory target on top of the configured amounts. With
    // a bonus of 2 and three such targets, 6 is added, even if their configurations list no gems.
    if (currencyID == MyServices::CurrencyID::Gem && config)
        sum += destroyedMandatory * config->gemsTargetReward;
    return sum;
}

int DestroyableObjectsCounter::DestroyedEnemiesCount() const {
    int sum = 0;
    for (const auto& entry : _destroyedVehicles)
        sum += entry.second;
    return sum;
}

int DestroyableObjectsCounter::MandatoryVehiclesLeft() const {
    return static_cast<int>(std::count_if(_targets.begin(), _targets.end(), [](const Target& t) {
        return t.isMandatoryTarget && !t.destroyed;
    }));
}

} // namespace GameplayCore
