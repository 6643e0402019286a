#pragma once
#include "engine/math/Math.h"

#include <vector>

namespace engine {
class Engine;
}
namespace GameplayCore {
class DestroyableObject;
}

namespace app {

// What the level asks of the player, as the briefing tells it.
enum class BotGoal { DestroyAll, DefendBase, DestroyBase };

// One thing on the battlefield as a player sees it: where it is, which side it is on, whether the level
// needs it gone, and what its guns are pointed at.
struct SeenTarget {
    engine::Vec3 position{0.f};
    bool enemy = false;
    bool mandatory = false;
    // Anti-air guns: it shoots at the aircraft.
    bool shootsAircraft = false;
    // Ship guns: it shells ships and the base.
    bool shootsShips = false;
    // Under water or otherwise out of reach for now (a dived submarine).
    bool hidden = false;
    // The pilot gave up on it a moment ago (could not reach or hit it): tried again only when nothing
    // else is left.
    bool abandoned = false;
};

// The player's choice of the next target, as an index into `seen`, or -1 when nothing is worth a strike.
// In a destroy-all or destroy-base level the closest threat comes first (what shoots at the aircraft),
// then the closest target the level needs. In a defend-base level the attackers of the base come first,
// the one closest to the base before the others, then what shoots at the aircraft, then the rest the
// level needs. Hidden and abandoned targets wait until nothing else is left.
int ChooseTarget(BotGoal goal, const std::vector<SeenTarget>& seen, engine::Vec3 aimPoint);

// The level's goal and every living target of the running level, read off the battlefield. Empty when
// no level runs.
struct BattlefieldView {
    BotGoal goal = BotGoal::DestroyAll;
    std::vector<SeenTarget> targets;
    // The object behind each entry of `targets`, for the pilot to follow it.
    std::vector<GameplayCore::DestroyableObject*> objects;
};
BattlefieldView LookAtBattlefield(engine::Engine& engine);

} // namespace app
