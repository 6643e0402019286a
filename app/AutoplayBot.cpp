#include "AutoplayBot.h"

#include "Infrastructure/GameBootstrapper.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/States/LevelState.h"
#include "Infrastructure/States/MenuState.h"
#include "Menu/MenuManager.h"
#include "UI/Screens/InGame/InGameBoosterItem.h"
#include "UI/Screens/Menu/MenuControlButtonItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UIAutomation.h"

namespace app {
namespace {
// A player looks at the menu for a moment before starting the next operation.
constexpr double kMenuDwellSeconds = 1.5;
constexpr const char* kStartButton = "UIRoot/Controls/MenuControlsScreen/OperationButton";
// Long enough for the briefing to have been read and the first targets to come into view.
constexpr double kBoosterDelaySeconds = 3.0;
constexpr const char* kBoostersPath = "UIRoot/Hud/InGameScreen/Boosters/";
constexpr const char* kBoostersButton = "UIRoot/Controls/MenuControlsScreen/BoostersButton";

bool BoostersSectionOpen(engine::Engine& engine) {
    for (UI::MenuControlButtonItem* item : engine.FindObjectsOfType<UI::MenuControlButtonItem>())
        if (item->screenType == UI::ScreenType::MenuBoosters)
            return item->IsUnlocked() && engine::ui::Automation::IsReachable(engine, kBoostersButton);
    return false;
}
// The buttons that lead from the end of a level back to the menu, without watching an advertisement.
constexpr const char* kLeaveButtons[] = {"UIRoot/Windows/PreWinScreen/ContinueButton",
                                         "UIRoot/Windows/WinScreen/NoThanksButton",
                                         "UIRoot/Windows/LoseScreen/ContinueButton"};
} // namespace

void AutoplayBot::Tick(engine::Engine& engine) {
    auto* bootstrapper = Infrastructure::GameBootstrapper::instance;
    auto* machine = bootstrapper ? bootstrapper->GetGameStateMachine() : nullptr;
    if (!machine)
        return;
    auto* state = machine->ActiveState();
    const bool inLevel = dynamic_cast<Infrastructure::LevelState*>(state) != nullptr;
    if (inLevel && !_inLevel) {
        _levelSince = engine.time().unscaledTime;
        _boostersUsed.clear();
        ++_levelsEntered;
        engine::Log::Info("autoplay: playing level {0} ({1} so far)", engine.ActiveScene()->Name(),
                          _levelsEntered);
    }
    if (!inLevel)
        _pilot.Reset();
    _inLevel = inLevel;

    if (inLevel) {
        if (!_driver)
            _driver = &engine::ScriptedInput::Attach(engine);
        if (_pilot.OnTarget())
            UseBoosters(engine);
        _pilot.Tick(engine, *_driver);
        LeaveEndScreens(engine);
    }

    if (!dynamic_cast<Infrastructure::MenuState*>(state)) {
        _menuSince = -1.0;
        return;
    }
    if (_menuSince < 0)
        _menuSince = engine.time().unscaledTime;
    if (engine.time().unscaledTime - _menuSince < kMenuDwellSeconds)
        return;
    if (_levels > 0 && _levelsEntered >= _levels)
        return;
    auto* menu = engine.FindObjectOfType<Menu::MenuManager>();
    if (!menu || menu->IsFlyingToMission() || !engine::ui::Automation::IsReachable(engine, kStartButton))
        return;
    if (!_driver)
        _driver = &engine::ScriptedInput::Attach(engine);
    if (!_boostersVisited && _driver->Idle() && BoostersSectionOpen(engine)) {
        // A look at the boosters once per run, as soon as the section opens to the player.
        _boostersVisited = true;
        engine::Log::Info("autoplay: looking at the boosters");
        engine::ui::Automation::TapWidget(engine, *_driver, kBoostersButton);
        _menuSince = engine.time().unscaledTime;
        return;
    }
    // As a player does: the operation button, pressed while the operation screen is open (the first press
    // from another section opens it).
    if (_driver->Idle()) {
        engine::Log::Info("autoplay: starting the next operation");
        engine::ui::Automation::TapWidget(engine, *_driver, kStartButton);
    }
}

void AutoplayBot::LeaveEndScreens(engine::Engine& engine) {
    for (const char* button : kLeaveButtons) {
        if (!engine::ui::Automation::IsReachable(engine, button))
            continue;
        // A player reads the end screen for a moment.
        if (_endScreenSince < 0)
            _endScreenSince = engine.time().unscaledTime;
        if (engine.time().unscaledTime - _endScreenSince < kMenuDwellSeconds || !_driver->Idle())
            return;
        engine::Log::Info("autoplay: leaving the level's end screen");
        engine::ui::Automation::TapWidget(engine, *_driver, button);
        _endScreenSince = -1.0;
        return;
    }
}

void AutoplayBot::UseBoosters(engine::Engine& engine) {
    if (engine.time().unscaledTime - _levelSince < kBoosterDelaySeconds)
        return;
    if (!_driver)
        _driver = &engine::ScriptedInput::Attach(engine);
    if (!_driver->Idle())
        return;
    for (UI::InGameBoosterItem* item : engine.FindObjectsOfType<UI::InGameBoosterItem>()) {
        const std::string name = item->gameObject().name;
        const std::string path = kBoostersPath + name;
        if (_boostersUsed.count(name) || !engine::ui::Automation::IsReachable(engine, path))
            continue;
        _boostersUsed.insert(name);
        engine::Log::Info("autoplay: using the booster {0}", name);
        engine::ui::Automation::TapWidget(engine, *_driver, path);
        return;
    }
}

} // namespace app
