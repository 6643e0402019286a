#pragma once
#include "TargetChooser.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <utility>
#include <vector>

namespace engine {
class Engine;
class Random;
class ScriptedInput;
} // namespace engine
namespace GameplayCore {
class DestroyableObject;
}

namespace app {

// Flies the player's aircraft for the bot, through the input a player gives: a finger held away from
// where it went down slides the aim point to where the chosen target will be when the shot lands (a
// moving target is led by its speed over the shot's flight), and once the aim point is there and the
// weapon is ready the finger lets go and taps the weapon button. A player's hand is not exact: each shot
// is aimed a little off and pressed a moment late, by the bot's own random source.
class LevelPilot {
public:
    explicit LevelPilot(engine::Random& random) : _random(&random) {}

    // One frame of flying; `driver` is the bot's finger.
    void Tick(engine::Engine& engine, engine::ScriptedInput& driver);
    // Aimed at a target: the moment a player spends a booster.
    bool OnTarget() const { return _phase == Phase::Steady; }
    // The target being flown at, if any.
    GameplayCore::DestroyableObject* Target() const { return _target.Get(); }
    void Reset();

private:
    enum class Phase { Choose, Aim, Steady, Fired };
    void Choose(engine::Engine& engine, engine::Vec3 aimPoint, double now);
    void Abandon(double now);
    void LetGo(engine::ScriptedInput& driver);
    // Follows the target's movement from frame to frame, as an eye does.
    void Track(engine::Vec3 position, double now);

    engine::Random* _random;
    Phase _phase = Phase::Choose;
    engine::Ref<GameplayCore::DestroyableObject> _target;
    double _phaseSince = 0.0;
    double _nextLook = 0.0;
    int _shotsAtTarget = 0;
    double _thinkUntil = 0.0;
    bool _fingerDown = false;
    // The target's seen position and speed.
    engine::Vec3 _lastSeen{0.f};
    double _lastSeenAt = -1.0;
    engine::Vec3 _velocity{0.f};
    // This shot's aiming error and the hand's delay before pressing.
    engine::Vec2 _aimError{0.f};
    float _leadError = 1.f;
    double _pressDelay = 0.0;
    // Targets given up on, with the time they may be tried again.
    std::vector<std::pair<engine::Ref<GameplayCore::DestroyableObject>, double>> _abandoned;
};

} // namespace app
