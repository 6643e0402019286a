/*
 * Picks what the bot should strike next, in two separate steps. LookAtBattlefield reads the
 * running level into plain SeenTarget entries plus a goal, and ChooseTarget ranks such entries
 * without touching the engine. The ranking is a chain of nearest-first searches, each with a
 * looser filter than a plain distance sort would allow for, and the first search that finds
 * something decides. The result is an index, which also fits the view's list of objects.
 */
#include "TargetChooser.h"

#include "Configs/LevelConfig.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"
#include "GameplayCore/Vehicles/Guns/ShipToAirGun.h"
#include "GameplayCore/Vehicles/Guns/ShipToShipGun.h"
#include "GameplayCore/Vehicles/Vehicle.h"
#include "engine/core/Engine.h"

#include <limits>

namespace app {
namespace target_choice {

// Height is left out, so a target's distance does not grow as the aim point rises: from (0, 50, 0)
// to (3, 0, 4) is 5.
float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

// The closest entry to `from` among those `wanted` accepts, or -1.
template <class Wanted> int Closest(const std::vector<SeenTarget>& seen, engine::Vec3 from, Wanted wanted) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(seen.size()); ++i) {
        const SeenTarget& t = seen[static_cast<std::size_t>(i)];
        if (!wanted(t))
            continue;
        const float d = FlatDistance(t.position, from);
        // The strict comparison gives a tie to the earlier entry, so the same list always yields
        // the same choice.
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Where the defended base stands: its part closest to the aim point (a player guards the part in view).
std::optional<engine::Vec3> BaseNear(const std::vector<SeenTarget>& seen, engine::Vec3 aimPoint) {
    // Parts of the base are the player's own mandatory objects. Without one, ChooseAmong skips the
    // attacker search and goes on as for the other goals.
    const int part = Closest(seen, aimPoint, [](const SeenTarget& t) { return !t.enemy && t.mandatory; });
    if (part < 0)
        return std::nullopt;
    return seen[static_cast<std::size_t>(part)].position;
}

// Rank beats distance: an open target that shoots at aircraft 900 units away is taken before a
// mandatory one at 50. Distances run from the aim point, except for attackers of a base, which are
// measured from the base part that BaseNear picked.
int ChooseAmong(BotGoal goal, const std::vector<SeenTarget>& seen, engine::Vec3 aimPoint, bool leftovers) {
    // Leftovers are the hidden and abandoned ones, looked at only when nothing else is there.
    auto open = [leftovers](const SeenTarget& t) {
        return t.enemy && (leftovers || (!t.hidden && !t.abandoned));
    };
    if (goal == BotGoal::DefendBase) {
        if (const auto base = BaseNear(seen, aimPoint)) {
            const int attacker =
                Closest(seen, *base, [&](const SeenTarget& t) { return open(t) && t.shootsShips; });
            if (attacker >= 0)
                return attacker;
        }
    }
    const int threat =
        Closest(seen, aimPoint, [&](const SeenTarget& t) { return open(t) && t.shootsAircraft; });
    if (threat >= 0)
        return threat;
    const int needed = Closest(seen, aimPoint, [&](const SeenTarget& t) { return open(t) && t.mandatory; });
    if (needed >= 0)
        return needed;
    return Closest(seen, aimPoint, open);
}

BotGoal GoalOf(GameplayCore::LevelScenarioType type) {
    switch (type) {
    case GameplayCore::LevelScenarioType::DefendBase:
        return BotGoal::DefendBase;
    case GameplayCore::LevelScenarioType::DestroyBase:
        return BotGoal::DestroyBase;
    default:
        return BotGoal::DestroyAll;
    }
}

// The guns a player sees manned on a vehicle: its gun modules that were switched on.
void ReadGuns(GameplayCore::DestroyableObject& object, SeenTarget& seen) {
    // Anything that is not a vehicle, or has no module list yet, keeps both gun flags false and
    // can still be chosen as a mandatory or ordinary target.
    auto* vehicle = dynamic_cast<GameplayCore::Vehicle*>(&object);
    if (!vehicle || !vehicle->AllModules())
        return;
    for (GameplayCore::VehicleModule* module : vehicle->AllModules()->Modules()) {
        // A gun that is not initialized does not count as a threat. The flags add up over the
        // modules, so a ship with both kinds of gun gets both.
        if (!module->IsInitialized())
            continue;
        if (dynamic_cast<GameplayCore::ShipToAirGun*>(module))
            seen.shootsAircraft = true;
        else if (dynamic_cast<GameplayCore::ShipToShipGun*>(module))
            seen.shootsShips = true;
    }
}

// Below this height a submarine has dived out of sight.
constexpr float kHiddenDepth = -1.5f;

} // namespace target_choice

int ChooseTarget(BotGoal goal, const std::vector<SeenTarget>& seen, engine::Vec3 aimPoint) {
    const int choice = target_choice::ChooseAmong(goal, seen, aimPoint, false);
    // The second pass runs only when no enemy is both visible and not abandoned; it ranks the
    // remaining ones by the same order. The result is still -1 if there are no enemies.
    return choice >= 0 ? choice : target_choice::ChooseAmong(goal, seen, aimPoint, true);
}

BattlefieldView LookAtBattlefield(engine::Engine& engine) {
    BattlefieldView view;
    auto* level = engine.FindObjectOfType<GameplayCore::LevelManager>();
    auto* counter = level && level->IsLevel() ? level->DestroyableObjectsCounter() : nullptr;
    if (!counter)
        return view;
    // Without a config the goal stays at the view's default, DestroyAll.
    if (const Configs::LevelConfig* config = level->LevelConfig())
        view.goal = target_choice::GoalOf(config->scenarioType);
    for (const auto& handle : counter->AllDestroyableObjects()) {
        GameplayCore::DestroyableObject* object = handle.Get();
        if (!object || object->WasDestroyed())
            continue;
        SeenTarget seen;
        seen.position = object->transform().Position();
        seen.enemy = object->TeamType() == GameplayCore::TeamType::Enemy;
        seen.mandatory = object->IsMandatoryTarget();
        // Strictly below the limit: a height of -1.5 still counts as visible, -1.6 as hidden. The
        // abandoned flag is left false here, so a caller that gave up on an object has to mark it
        // before calling ChooseTarget.
        seen.hidden = seen.position.y < target_choice::kHiddenDepth;
        target_choice::ReadGuns(*object, seen);
        // Both lists grow together, which keeps targets[i] and objects[i] about the same thing.
        // The stored pointers are bare and keep no object alive, so a view should not be held on
        // to after its objects may have gone.
        view.targets.push_back(seen);
        view.objects.push_back(object);
    }
    return view;
}

} // namespace app
