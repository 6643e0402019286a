#pragma once
#include <string>

namespace engine {
class Engine;
class ScriptedInput;
} // namespace engine

namespace app {

// The bot's turn at the home base, as a player takes it between operations: open the base section,
// tap the first unit that has something to give (experience to collect, or gems it can take towards
// being built), hold its build button or collect, close it and go back to the operation section.
class BaseVisitor {
public:
    // Seconds the camera takes to settle, and a player's look at what shows.
    static constexpr double kSettleSeconds = 2.5;
    static constexpr double kLookSeconds = 1.2;
    // The longest a build button is held in one go.
    static constexpr double kHoldSeconds = 6.0;

    // Whether the base section is open to the player and one of its units has something to do.
    static bool WorthAVisit(engine::Engine& engine);
    void Begin(engine::Engine& engine, engine::ScriptedInput& driver);
    // One frame of the visit; false once it is over (or was never begun).
    bool Tick(engine::Engine& engine, engine::ScriptedInput& driver);
    bool Busy() const { return _phase != Phase::Idle; }

private:
    enum class Phase { Idle, Entering, Opening, Holding, Collecting, Closing, Leaving };
    void Next(Phase phase, double now, double wait);
    // The unit's object name, or empty when none has anything to do.
    static std::string PickUnit(engine::Engine& engine);

    Phase _phase = Phase::Idle;
    double _until = 0.0;
    double _holdUntil = 0.0;
    std::string _unit;
};

} // namespace app
