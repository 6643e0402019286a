#pragma once
#include "BaseVisitor.h"
#include "LevelPilot.h"
#include "engine/math/Random.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
class ScriptedInput;
} // namespace engine

namespace app {

// What one played level came to, as the bot reports it.
struct PlayedLevel {
    int counter = 0;
    int variant = 0;
    std::string goal;
    bool won = false;
    // Game seconds the battle ran (revives included).
    double seconds = 0.0;
    int kills = 0;
    int revives = 0;
    // Of the aircraft's full health, in percent: all it lost over the level, and what was left at the end.
    float healthLost = 0.f;
    float healthLeft = 0.f;
};

// Plays the game's flow the way a player would: in the menu it spends its cash on upgrades and starts
// the next operation, in a level it flies the aircraft and strikes the targets (LevelPilot), spends its
// boosters, on a lost level sometimes watches the advertisement for a revive, on a won one sometimes
// multiplies the reward, and goes back to the menu. It acts on the game only through the input a player
// gives (taps and drags on the screen) and only reads what a player sees; its chances come from its own
// random source, seeded by the run's seed, so a seeded run repeats and the game's own draws stay as they
// would be without the bot. One line per played level goes to `report`.
class AutoplayBot {
public:
    // `levels` 0 plays on without end.
    AutoplayBot(int levels, uint64_t seed, std::function<void(const std::string&)> report = {});
    // Called once per frame after the engine ran it.
    void Tick(engine::Engine& engine);
    // True once the requested number of levels has been played to its end screens and left.
    bool Finished() const { return _levels > 0 && static_cast<int>(_played.size()) >= _levels; }
    int LevelsEntered() const { return _levelsEntered; }
    const std::vector<PlayedLevel>& Played() const { return _played; }
    const LevelPilot& Pilot() const { return _pilot; }

    static std::string FormatLine(const PlayedLevel& level);
    // The whole run in one line: levels, wins, losses, revives, game seconds, kills.
    std::string Summary() const;

private:
    void StartLevel(engine::Engine& engine);
    void WatchLevel(engine::Engine& engine);
    void FinishLevel();
    void LeaveEndScreens(engine::Engine& engine);
    // A battle that has gone nowhere for long is left from the pause, as a player gives up.
    void GiveUp(engine::Engine& engine);
    // Whether the bot looks at the screen this tick (it does so a few times a second, with no
    // gesture under way); if so, it has let go of the pointer.
    bool LookUp(engine::Engine& engine);
    // A few seconds into a level, each equipped booster's free use, as a player spends it.
    void UseBoosters(engine::Engine& engine);
    // Between levels: the cheapest upgrade the cash covers, one press at a time.
    bool BuyUpgrade(engine::Engine& engine);
    void PlayMenu(engine::Engine& engine);
    engine::ScriptedInput& Driver(engine::Engine& engine);

    int _levels;
    engine::Random _random;
    std::function<void(const std::string&)> _report;
    int _levelsEntered = 0;
    bool _inLevel = false;
    double _menuSince = -1.0;
    double _levelSince = -1.0;
    double _nextLook = 0.0;
    std::set<std::string> _boostersUsed;
    bool _boostersVisited = false;
    // Once per stay in the menu, when a unit has something to give.
    BaseVisitor _baseVisitor;
    bool _baseVisited = false;
    double _endScreenSince = -1.0;
    // This level's end-screen choices, drawn once when their screen shows.
    int _reviveChoice = -1;
    int _multiplyChoice = -1;
    bool _multiplied = false;
    bool _battleRan = false;
    float _lastHealth = 1.f;
    // Battle seconds at the last destruction, and whether the bot is on its way out of the battle.
    double _lastKillAt = 0.0;
    bool _givingUp = false;
    PlayedLevel _current;
    std::vector<PlayedLevel> _played;
    LevelPilot _pilot;
    engine::ScriptedInput* _driver = nullptr;
};

} // namespace app
