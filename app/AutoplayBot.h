#pragma once
#include "LevelPilot.h"

#include <cstdint>
#include <set>
#include <string>

namespace engine {
class Engine;
class ScriptedInput;
} // namespace engine

namespace app {

// Plays the game's flow the way a player would: from the menu it starts the next operation, in a level it
// flies the aircraft and strikes the targets, on the end screens it goes back to the menu, and it counts
// the levels it has entered. It acts on the game only through the input a player would give.
class AutoplayBot {
public:
    explicit AutoplayBot(int levels) : _levels(levels) {}
    // Called once per frame after the engine ran it.
    void Tick(engine::Engine& engine);
    // True once the requested number of levels has been played.
    bool Finished() const { return _levels > 0 && _levelsEntered > _levels; }
    int LevelsEntered() const { return _levelsEntered; }

private:
    void LeaveEndScreens(engine::Engine& engine);
    // A few seconds into a level, each equipped booster's free use, as a player spends it.
    void UseBoosters(engine::Engine& engine);

    int _levels;
    int _levelsEntered = 0;
    bool _inLevel = false;
    double _menuSince = -1.0;
    double _levelSince = -1.0;
    std::set<std::string> _boostersUsed;
    bool _boostersVisited = false;
    double _endScreenSince = -1.0;
    LevelPilot _pilot;
    engine::ScriptedInput* _driver = nullptr;
};

} // namespace app
