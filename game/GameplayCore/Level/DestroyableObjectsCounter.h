#pragma once
#include "GameplayCore/Destruction/TeamType.h"
#include "MyServices/Currency/CurrencyID.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/math/Math.h"

#include <optional>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}
namespace Configs {
struct DestroyableObjectConfig;
}
namespace MyServices {
class StaticDataService;
}

namespace GameplayCore {

class DestroyableObject;
class LevelManager;

// Destroyed objects per kind, keys in first-destruction order (the order the win screen pages them in).
using DestroyedObjectsTally = std::vector<std::pair<const Configs::DestroyableObjectConfig*, int>>;

// The level's targets: made once per level, it sets up every destroyable object under the target root,
// sorts out the mandatory ones, tallies destructions and turns them into rewards at the end. What it
// needs of each object (kind, team, mandatory flag, destroyed) it keeps itself, so a wreck that sank and
// left the scene before the level ended still pays and still counts as destroyed.
class DestroyableObjectsCounter {
public:
    DestroyableObjectsCounter(LevelManager* levelManager, engine::Transform* destroyableObjsHolder);

    // Raised after every destruction of any object of either team, with the tally already updated.
    engine::Event<> onVehicleDestroyed;

    // Called by DestroyableObject::MakeDestroyed, once per object.
    void OnEnemyDestroyed(const DestroyableObject& destroyableObject);
    int MandatoryTargetsLeftForTeam(GameplayCore::TeamType teamType) const;
    // The tally from key `startIndex` on, at most `count` keys; empty past the end.
    DestroyedObjectsTally GetDestroyedVehicles(int startIndex, int count) const;
    int GetRewardAmount(MyServices::CurrencyID currencyID) const;

    // In hierarchy order; a handle reads as null once its object has left the scene.
    const std::vector<engine::Ref<DestroyableObject>>& MandatoryTargets() const { return _mandatoryTargets; }
    const std::vector<engine::Ref<DestroyableObject>>& AllDestroyableObjects() const {
        return _allDestroyableObjects;
    }
    int DestroyedEnemiesTypes() const { return static_cast<int>(_destroyedVehicles.size()); }
    int DestroyedEnemiesCount() const;
    // Mandatory targets of either team still standing.
    int MandatoryVehiclesLeft() const;
    // The object destroyed last (null before the first, or once it left the scene) and where it was then.
    DestroyableObject* LastDestroyed() const { return _lastDestroyed.Get(); }
    const std::optional<engine::Vec3>& LastDestroyedPosition() const { return _lastDestroyedPosition; }

private:
    // One per entry of _allDestroyableObjects, same order.
    struct Target {
        const Configs::DestroyableObjectConfig* config;
        GameplayCore::TeamType teamType;
        bool isMandatoryTarget;
        bool destroyed;
    };

    DestroyedObjectsTally _destroyedVehicles;
    std::vector<Target> _targets;
    engine::Transform* _destroyableObjsHolder = nullptr;
    LevelManager* _levelManager = nullptr;
    std::vector<engine::Ref<DestroyableObject>> _mandatoryTargets;
    std::vector<engine::Ref<DestroyableObject>> _allDestroyableObjects;
    MyServices::StaticDataService* _dataService = nullptr;
    engine::Ref<DestroyableObject> _lastDestroyed;
    std::optional<engine::Vec3> _lastDestroyedPosition;
};

} // namespace GameplayCore
