#pragma once
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Engine;
class ScriptedInput;
} // namespace engine
namespace GameplayCore {
class DestroyableObject;
}

namespace app {

// Flies the player's aircraft for the bot, through the input a player gives: a finger held away from
// where it went down slides the aim point to the next living target, then the weapon button is pressed
// when it is ready. Mandatory targets first, then the rest.
class LevelPilot {
public:
    // One frame of flying; `driver` is the bot's finger.
    void Tick(engine::Engine& engine, engine::ScriptedInput& driver);
    // Aimed at a target and about to fire: the moment a player spends a booster.
    bool OnTarget() const { return _phase == Phase::Fire; }
    void Reset();

private:
    enum class Phase { Choose, Aim, Fire, Wait };
    GameplayCore::DestroyableObject* ChooseTarget(engine::Engine& engine) const;

    Phase _phase = Phase::Choose;
    engine::Ref<GameplayCore::DestroyableObject> _target;
    double _phaseSince = 0.0;
    bool _fingerDown = false;
};

} // namespace app
