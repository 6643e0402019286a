/*
 * Steps an automated player through the game, one call of Tick per frame. Tick compares the active
 * state with the last frame's, opens and closes a level record on the change, and then hands the
 * frame to WatchLevel or PlayMenu. WatchLevel keeps the tally and passes control to the pilot, the
 * boosters, the way out through the pause, or the end screens. All of these send their taps
 * through one ScriptedInput, and several share the _nextLook clock, so a look taken by one delays
 * the next look of another. The waits run on unscaled time, while battle length and the give-up
 * limit run on the game's delta time.
 */
#include "AutoplayBot.h"

#include "Configs/LevelConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftHp.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Global/GlobalVariables.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameBootstrapper.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/States/LevelState.h"
#include "Infrastructure/States/MenuState.h"
#include "Menu/MenuManager.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "UI/Screens/InGame/InGameBoosterItem.h"
#include "UI/Screens/Menu/MenuControlButtonItem.h"
#include "UI/Screens/Menu/UpgradeItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/json/Enum.h"
#include "engine/platform/HeapUse.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

namespace app {
namespace autoplay_bot {

namespace Automation = engine::ui::Automation;

// A player looks at the menu for a moment before starting the next operation.
constexpr double kMenuDwellSeconds = 1.5;
// Between two purchases the row's new price is read.
constexpr double kBetweenPurchasesSeconds = 0.4;
// Widgets are addressed by their object names from the root down, so renaming an object in the UI
// tree breaks the path that names it.
constexpr const char* kStartButton = "UIRoot/Controls/MenuControlsScreen/OperationButton";
// A prefix: the upgrade row's object name and "/BuyButton" are appended, so the closing slash has
// to stay.
constexpr const char* kUpgradesPath = "UIRoot/Windows/MenuOperationScreen/Upgrades/";
// Long enough for the briefing to have been read and the first targets to come into view.
constexpr double kBoosterDelaySeconds = 3.0;
// Also a prefix; UseBoosters appends the booster item's object name.
constexpr const char* kBoostersPath = "UIRoot/Hud/InGameScreen/Boosters/";
constexpr const char* kBoostersButton = "UIRoot/Controls/MenuControlsScreen/BoostersButton";
// How often the end screens and the boosters are looked at: a look is a hit test, too dear for every
// frame of a long headless run.
constexpr double kLookSeconds = 0.25;
constexpr const char* kPreWinContinue = "UIRoot/Windows/PreWinScreen/ContinueButton";
constexpr const char* kWinMultiply = "UIRoot/Windows/WinScreen/MultiplyButton";
constexpr const char* kWinNoThanks = "UIRoot/Windows/WinScreen/NoThanksButton";
constexpr const char* kLoseRevive = "UIRoot/Windows/LoseScreen/ReviveButton";
constexpr const char* kLoseContinue = "UIRoot/Windows/LoseScreen/ContinueButton";
// A player who has destroyed nothing for this long in a battle gives it up from the pause.
constexpr double kGiveUpSeconds = 180.0;
constexpr const char* kPauseButton = "UIRoot/Hud/InGameScreen/PauseButton";
constexpr const char* kLeaveButton = "UIRoot/Popups/PauseScreen/LeaveButton";
// How often a player takes the advertisement's offer.
constexpr float kReviveChance = 0.5f;
constexpr float kMultiplyChance = 0.35f;
// Most players buy the cheapest upgrade they can; some pick another they can afford.
constexpr float kCheapestChance = 0.7f;

// The first item for the boosters screen decides the answer, and with no such item the section
// counts as closed. Being unlocked is not enough: the button must also be reachable at this
// moment.
bool BoostersSectionOpen(engine::Engine& engine) {
    for (UI::MenuControlButtonItem* item : engine.FindObjectsOfType<UI::MenuControlButtonItem>())
        if (item->screenType == UI::ScreenType::MenuBoosters)
            return item->IsUnlocked() && Automation::IsReachable(engine, kBoostersButton);
    return false;
}

// Null when the static data service is not registered, so callers test the result before reading
// the level counter.
Data::DataHolder* Holder() {
    auto* data = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    return data ? data->GetDataHolder() : nullptr;
}

// A price as the row writes it: "1250", "1.2K", "3M".
std::optional<double> ReadPrice(const std::string& text) {
    // Receives the index of the first character that stod did not take, which is where a unit
    // letter would stand. For "1.2K" the value is 1.2 and used is 3, text[3] is 'K', and the
    // result is 1200. For "1250" used equals the length, so no unit is looked for.
    std::size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        // stod throws on text that does not start with a number and on one too large for a double.
        // Either way the row has no price and the caller leaves it out.
        return std::nullopt;
    }
    if (used < text.size()) {
        const char unit = text[used];
        if (unit == 'K' || unit == 'k')
            value *= 1e3;
        else if (unit == 'M' || unit == 'm')
            value *= 1e6;
        else if (unit == 'B' || unit == 'b')
            value *= 1e9;
    }
    return value;
}

bool Reachable(engine::Engine& engine, const char* path) {
    return Automation::IsReachable(engine, path);
}

} // namespace autoplay_bot

// _random is declared before _pilot in the class, so it is already seeded when the pilot's
// constructor receives it. Keep that order of the members.
AutoplayBot::AutoplayBot(int levels, uint64_t seed, std::function<void(const std::string&)> report)
    : _levels(levels), _random(seed), _report(std::move(report)), _pilot(_random) {
    if (!_report)
        _report = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            // Flushed after each line so that a run whose output goes to a pipe or a file shows
            // its levels as they end.
            std::fflush(stdout);
        };
}

// The driver is attached on first use and the pointer is kept, so the engine argument matters only
// in the first call. One bot therefore belongs to one engine, and that driver must live as long as
// the bot uses it.
engine::ScriptedInput& AutoplayBot::Driver(engine::Engine& engine) {
    if (!_driver)
        _driver = &engine::ScriptedInput::Attach(engine);
    return *_driver;
}

std::string AutoplayBot::FormatLine(const PlayedLevel& level) {
    char line[256];
    // snprintf cuts the line at 255 characters instead of overrunning the buffer. The health lost
    // may read above 100%, because it adds up all drops, including those after a revive.
    std::snprintf(
        line, sizeof line,
        "autoplay: level %d | variant %d | %s | %s | %.1f s | %d kills | %d revives | %.0f%% health "
        "lost | %.0f%% health left",
        level.counter, level.variant, level.goal.c_str(), level.won ? "won" : "lost", level.seconds,
        level.kills, level.revives, level.healthLost, level.healthLeft);
    return line;
}

// Adds up the recorded levels only; one that was left before its battle began is not among them.
// Losses are what remains after the wins: 5 played and 3 won gives 2 lost.
std::string AutoplayBot::Summary() const {
    int won = 0, kills = 0, revives = 0;
    double seconds = 0.0;
    for (const PlayedLevel& level : _played) {
        won += level.won ? 1 : 0;
        kills += level.kills;
        revives += level.revives;
        seconds += level.seconds;
    }
    char line[256];
    std::snprintf(line, sizeof line,
                  "autoplay summary: %d levels | %d won | %d lost | %d revives | %.1f s | %d kills",
                  static_cast<int>(_played.size()), won, static_cast<int>(_played.size()) - won, revives,
                  seconds, kills);
    return line;
}

void AutoplayBot::Tick(engine::Engine& engine) {
    auto* bootstrapper = Infrastructure::GameBootstrapper::instance;
    auto* machine = bootstrapper ? bootstrapper->GetGameStateMachine() : nullptr;
    if (!machine)
        return;
    auto* state = machine->ActiveState();
    // The cast of a null state gives null, so having no active state counts as not being in a
    // level.
    const bool inLevel = dynamic_cast<Infrastructure::LevelState*>(state) != nullptr;
    // The level is opened here, ahead of WatchLevel in the same frame, so the tally starts from a
    // fresh record.
    if (inLevel && !_inLevel)
        StartLevel(engine);
    // Closing the level comes before PlayMenu can run, so Finished() already counts it when the
    // menu decides whether to start another.
    if (!inLevel && _inLevel)
        FinishLevel();
    _inLevel = inLevel;

    if (inLevel) {
        WatchLevel(engine);
        return;
    }
    if (dynamic_cast<Infrastructure::MenuState*>(state)) {
        PlayMenu(engine);
        return;
    }
    // A state that is neither level nor menu ends the stay in the menu: the next menu frame starts
    // the dwell anew and the base may be visited again.
    _menuSince = -1.0;
    _baseVisited = false;
}

// Clears everything that belongs to one level. A field left out here would carry over, for
// instance a booster still marked as used. The choices go back to -1, which means not drawn yet.
void AutoplayBot::StartLevel(engine::Engine& engine) {
    _levelSince = engine.time().unscaledTime;
    _boostersUsed.clear();
    _pilot.Reset();
    _reviveChoice = -1;
    _multiplyChoice = -1;
    _multiplied = false;
    _battleRan = false;
    _lastHealth = 1.f;
    _endScreenSince = -1.0;
    _lastKillAt = 0.0;
    _givingUp = false;
    ++_levelsEntered;
    _current = PlayedLevel{};
    const Data::DataHolder* holder = autoplay_bot::Holder();
    // Remembered as it stands on entry, because FinishLevel tells a win from a loss by comparing
    // the counter with it.
    _current.counter = holder ? holder->currentLevelCounter : 0;
    _current.variant = Global::GlobalVariables::currentLevelVariant;
    engine::Log::Info("autoplay: playing level {0} ({1} so far)", engine.ActiveScene()->Name(),
                      _levelsEntered);
}

void AutoplayBot::FinishLevel() {
    _pilot.Reset();
    // A level left before its battle ran gives no record and no report line, and does not count
    // towards the requested number.
    if (!_battleRan)
        return;
    const Data::DataHolder* holder = autoplay_bot::Holder();
    // A won level moves the counter on; a lost one leaves it.
    _current.won = holder && holder->currentLevelCounter > _current.counter;
    // A loss always reports 0% left, whatever health was read last.
    _current.healthLeft = _current.won ? _lastHealth * 100.f : 0.f;
    _played.push_back(_current);
    _report(FormatLine(_current));
    // Long runs (the soak) judge memory growth by what the game holds between levels.
    engine::Log::Info("autoplay: heap in use after level {0}: {1} kB", static_cast<int>(_played.size()),
                      static_cast<long long>(engine::HeapBytesInUse() / 1024));
}

void AutoplayBot::WatchLevel(engine::Engine& engine) {
    auto* level = engine.FindObjectOfType<GameplayCore::LevelManager>();
    if (!level)
        return;
    // The last strike ends the battle, so the tally is read after the end as well.
    if (auto* counter = level->DestroyableObjectsCounter()) {
        const int kills = counter->DestroyedEnemiesCount();
        // Measured in battle seconds rather than clock time, so time outside the running battle
        // does not count towards giving up.
        if (kills != _current.kills)
            _lastKillAt = _current.seconds;
        _current.kills = kills;
    }
    // Checked before the battle branch, so once the bot is leaving it neither flies nor adds
    // battle seconds, though kills are still read above.
    if (_givingUp) {
        GiveUp(engine);
        return;
    }
    if (level->IsLevel()) {
        // Runs on the first frame of the battle. From then on the level will be recorded, and the
        // end screens may be handled. Without a config the goal stays empty.
        if (!_battleRan) {
            _battleRan = true;
            if (const Configs::LevelConfig* config = level->LevelConfig())
                _current.goal = engine::json::EnumName(config->scenarioType);
        }
        _current.seconds += engine.time().deltaTime;
        if (auto* aircraft = level->LocalAircraft())
            if (auto* hp = aircraft->FindModule<GameplayCore::AircraftHp>()) {
                const float health = hp->HpProgress();
                // Only drops are added; a rise just moves the baseline. Going from 1.0 to 0.4,
                // back to 1.0 and down to 0.7 books 60 and then 30, so 90% lost.
                if (health < _lastHealth)
                    _current.healthLost += (_lastHealth - health) * 100.f;
                _lastHealth = health;
            }
        engine::ScriptedInput& driver = Driver(engine);
        // With the last destruction at 40 s of battle, the bot gives up once the battle passes 220
        // s. With none at all, _lastKillAt is 0 and the limit is 180 s.
        if (_current.seconds - _lastKillAt > autoplay_bot::kGiveUpSeconds) {
            engine::Log::Info("autoplay: nothing destroyed for {0} s; leaving the operation",
                              autoplay_bot::kGiveUpSeconds);
            _givingUp = true;
            // Who leaves a battle does not pay for an advertisement to go back into it.
            _reviveChoice = 0;
            return;
        }
        // Boosters get their turn before the pilot's in the frame, since UseBoosters needs an idle
        // driver with the pointer up.
        if (_pilot.OnTarget())
            UseBoosters(engine);
        _pilot.Tick(engine, driver);
        return;
    }
    // Before the battle has run, IsLevel() is false as well; this test keeps the bot from
    // searching for end screens while the level is still being prepared.
    if (_battleRan)
        LeaveEndScreens(engine);
}

// The time slot is taken only when the answer is true. A look refused because a gesture is under
// way is tried again on the next frame, not a quarter of a second later.
bool AutoplayBot::LookUp(engine::Engine& engine) {
    using namespace autoplay_bot;
    const double now = engine.time().unscaledTime;
    engine::ScriptedInput& driver = Driver(engine);
    if (now < _nextLook || !driver.Idle())
        return false;
    _nextLook = now + kLookSeconds;
    // Let go of whatever was held before reaching for a button.
    if (driver.PointerDown())
        driver.Release();
    return true;
}

void AutoplayBot::GiveUp(engine::Engine& engine) {
    using namespace autoplay_bot;
    if (!LookUp(engine))
        return;
    engine::ScriptedInput& driver = Driver(engine);
    auto* level = engine.FindObjectOfType<GameplayCore::LevelManager>();
    // The battle ended by itself or through the leave button. Dropping the flag lets WatchLevel go
    // on to the end screens from the next frame.
    if (!level || !level->IsLevel()) {
        _givingUp = false;
        return;
    }
    // Leaving takes two looks or more: one opens the pause, a later one finds the leave button
    // there. The leave button is tried first so that an open pause screen is not answered with
    // another press on pause.
    if (Reachable(engine, kLeaveButton)) {
        engine::Log::Info("autoplay: pressing {0}", kLeaveButton);
        Automation::TapWidget(engine, driver, kLeaveButton);
    } else if (Reachable(engine, kPauseButton)) {
        Automation::TapWidget(engine, driver, kPauseButton);
    }
}

// Recognises an end screen by its plain way out being reachable, and handles one screen per look.
void AutoplayBot::LeaveEndScreens(engine::Engine& engine) {
    using namespace autoplay_bot;
    if (!LookUp(engine))
        return;
    const double now = engine.time().unscaledTime;
    engine::ScriptedInput& driver = Driver(engine);
    // A player reads each end screen for a moment before pressing.
    auto press = [&](const char* path) {
        if (_endScreenSince < 0)
            _endScreenSince = now;
        if (now - _endScreenSince < kMenuDwellSeconds)
            return;
        engine::Log::Info("autoplay: pressing {0}", path);
        Automation::TapWidget(engine, driver, path);
        _endScreenSince = -1.0;
    };
    if (Reachable(engine, kPreWinContinue))
        return press(kPreWinContinue);
    if (Reachable(engine, kLoseContinue)) {
        if (Reachable(engine, kLoseRevive)) {
            if (_reviveChoice < 0)
                _reviveChoice = _random.Chance(kReviveChance) ? 1 : 0;
            if (_reviveChoice == 1) {
                // One revive a level: the next loss is taken.
                _reviveChoice = 0;
                ++_current.revives;
                _battleRan = true;
                return press(kLoseRevive);
            }
        }
        return press(kLoseContinue);
    }
    if (Reachable(engine, kWinNoThanks)) {
        if (!_multiplied && Reachable(engine, kWinMultiply)) {
            if (_multiplyChoice < 0)
                _multiplyChoice = _random.Chance(kMultiplyChance) ? 1 : 0;
            if (_multiplyChoice == 1) {
                _multiplied = true;
                return press(kWinMultiply);
            }
        }
        return press(kWinNoThanks);
    }
}

void AutoplayBot::UseBoosters(engine::Engine& engine) {
    using namespace autoplay_bot;
    const double now = engine.time().unscaledTime;
    // The delay counts from entering the level, not from the start of the battle.
    if (now - _levelSince < kBoosterDelaySeconds || now < _nextLook)
        return;
    _nextLook = now + kLookSeconds;
    engine::ScriptedInput& driver = Driver(engine);
    if (!driver.Idle() || driver.PointerDown())
        return;
    for (UI::InGameBoosterItem* item : engine.FindObjectsOfType<UI::InGameBoosterItem>()) {
        const std::string name = item->gameObject().name;
        const std::string path = kBoostersPath + name;
        // A booster that cannot be reached is skipped without being marked, so it gets another
        // chance on a later look.
        if (_boostersUsed.count(name) || !Automation::IsReachable(engine, path))
            continue;
        _boostersUsed.insert(name);
        engine::Log::Info("autoplay: using the booster {0}", name);
        Automation::TapWidget(engine, driver, path);
        // One booster per look, because its tap occupies the driver; the others follow on later
        // looks.
        return;
    }
}

bool AutoplayBot::BuyUpgrade(engine::Engine& engine) {
    using namespace autoplay_bot;
    std::vector<std::pair<double, std::string>> affordable;
    for (UI::UpgradeItem* item : engine.FindObjectsOfType<UI::UpgradeItem>()) {
        // Affordable here means that the row shows its buy object and no lock; the cash itself is
        // not compared with the price.
        if (!item->gameObject().ActiveInHierarchy() || !item->buyObj || !item->buyObj->ActiveInHierarchy() ||
            (item->lockedObject && item->lockedObject->ActiveInHierarchy()) || !item->priceText)
            continue;
        if (const auto price = ReadPrice(item->priceText->text))
            affordable.emplace_back(*price, item->gameObject().name);
    }
    if (affordable.empty())
        return false;
    // Pairs sort by price and then by name, so rows of equal price keep a fixed order and a seeded
    // run picks the same one whatever order the engine lists them in.
    std::sort(affordable.begin(), affordable.end());
    std::size_t pick = 0;
    // In the remaining 30% of cases the draw runs over the whole list from index 0, so it may
    // still land on the cheapest.
    if (!_random.Chance(kCheapestChance))
        pick = static_cast<std::size_t>(_random.Range(0, static_cast<int>(affordable.size())));
    const std::string path = kUpgradesPath + affordable[pick].second + "/BuyButton";
    // A row scrolled away or covered makes this false, and PlayMenu then goes on as if there were
    // nothing to buy.
    if (!Automation::IsReachable(engine, path))
        return false;
    engine::Log::Info("autoplay: buying the upgrade {0}", affordable[pick].second);
    Automation::TapWidget(engine, Driver(engine), path);
    return true;
}

// Does at most one thing per look, in order of preference: an ongoing base visit, an upgrade, the
// boosters section, a new base visit, and last the next operation. The early returns make that
// order, so moving a block changes what the bot prefers.
void AutoplayBot::PlayMenu(engine::Engine& engine) {
    using namespace autoplay_bot;
    const double now = engine.time().unscaledTime;
    if (_menuSince < 0)
        _menuSince = now;
    if (now - _menuSince < kMenuDwellSeconds || now < _nextLook)
        return;
    _nextLook = now + kLookSeconds;
    // Once the requested levels are played the bot stays in the menu and presses nothing more.
    if (Finished())
        return;
    auto* menu = engine.FindObjectOfType<Menu::MenuManager>();
    if (!menu || menu->IsFlyingToMission())
        return;
    engine::ScriptedInput& driver = Driver(engine);
    if (_baseVisitor.Tick(engine, driver)) {
        // Undoes the wait set above so that the visitor runs on every frame of its visit. It has
        // its own timers, and while it holds a build button it must notice promptly when to let
        // go.
        _nextLook = now;
        return;
    }
    if (!driver.Idle())
        return;
    if (!Reachable(engine, kStartButton))
        return;
    if (BuyUpgrade(engine)) {
        // Replaces the usual quarter-second wait. Purchases repeat this way until BuyUpgrade finds
        // nothing to press.
        _nextLook = now + kBetweenPurchasesSeconds;
        return;
    }
    if (!_boostersVisited && BoostersSectionOpen(engine)) {
        // A look at the boosters once per run, as soon as the section opens to the player.
        _boostersVisited = true;
        engine::Log::Info("autoplay: looking at the boosters");
        Automation::TapWidget(engine, driver, kBoostersButton);
        // Restarting the dwell keeps the boosters in view for 1.5 s before the bot acts again.
        _menuSince = now;
        return;
    }
    if (!_baseVisited && BaseVisitor::WorthAVisit(engine)) {
        // Set before the visit begins, so a unit that still has something to give afterwards does
        // not bring the bot back during the same stay.
        _baseVisited = true;
        _baseVisitor.Begin(engine, driver);
        return;
    }
    // As a player does: the operation button, pressed while the operation screen is open (the first press
    // from another section opens it).
    engine::Log::Info("autoplay: starting the next operation");
    Automation::TapWidget(engine, driver, kStartButton);
}

} // namespace app
