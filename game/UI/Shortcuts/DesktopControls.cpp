#include "UI/Shortcuts/DesktopControls.h"

#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/AllServices.h"
#include "Module/CheatMenu/CheatsManager.h"
#include "MyServices/Input/InputService.h"
#include "MyServices/Screens/ScreensService.h"
#include "UI/Screens/Pause/PauseScreen.h"
#include "UI/Shortcuts/ShortcutButton.h"
#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"

#include <algorithm>

namespace UI {
namespace {

using MyServices::InputAction;

// Sibling indices from the root down: windows are drawn in hierarchy order, so the largest path is on top.
std::vector<int> DrawPath(const engine::Transform& t) {
    std::vector<int> path;
    for (const engine::Transform* at = &t; at; at = at->Parent())
        path.push_back(at->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

bool PressIn(UIScreenAnimated* window, InputAction action) {
    if (!window)
        return false;
    ShortcutButton* shortcut = ShortcutButton::FindPressable(window->gameObject(), action);
    return shortcut && shortcut->Press();
}

// The battle takes keys only while it runs and is not paused.
bool BattleRuns(MyServices::ScreensService& screens) {
    auto* level = engine::Engine::Current().FindObjectOfType<GameplayCore::LevelManager>();
    return level && level->IsLevel() && !screens.GetWindow(ScreenType::PauseScreen);
}

// The window that holds the battle button of `action`.
UIScreenAnimated* BattleWindow(MyServices::ScreensService& screens, InputAction action) {
    const bool cockpit = action == InputAction::Fire || action == InputAction::NightVision;
    return screens.GetWindow(cockpit ? ScreenType::AircraftScreen : ScreenType::InGameScreen);
}

} // namespace

std::vector<UIScreenAnimated*> DesktopControls::WindowsTopFirst(const MyServices::ScreensService& screens) {
    std::vector<std::pair<std::vector<int>, UIScreenAnimated*>> ordered;
    for (UIScreenAnimated* window : screens.OpenedWindows())
        if (window && window->gameObject().ActiveInHierarchy())
            ordered.emplace_back(DrawPath(window->transform()), window);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<UIScreenAnimated*> windows;
    for (auto& entry : ordered)
        windows.push_back(entry.second);
    return windows;
}

bool DesktopControls::PressInTopmost(const MyServices::ScreensService& screens, InputAction action) {
    for (UIScreenAnimated* window : WindowsTopFirst(screens))
        if (PressIn(window, action))
            return true;
    return false;
}

bool DesktopControls::TryPause(MyServices::ScreensService& screens) {
    if (!BattleRuns(screens))
        return false;
    return screens.Open(ScreenType::PauseScreen) != nullptr;
}

void DesktopControls::PressInBattle(MyServices::ScreensService& screens, InputAction action) {
    UIScreenAnimated* window = BattleWindow(screens, action);
    if (PressIn(window, action))
        return;
    if (!window || window->IsAppearing())
        _earlyPresses.push_back({action, engine().time().unscaledTime});
}

void DesktopControls::PressEarlyKeys(MyServices::ScreensService& screens) {
    if (_earlyPresses.empty())
        return;
    // Paused, ended or left: what was meant for the battle goes with it.
    if (!BattleRuns(screens)) {
        _earlyPresses.clear();
        return;
    }
    const double now = engine().time().unscaledTime;
    // An advertisement over the game takes no battle keys; they wait behind it as long as they may.
    auto* ads = engine().GetSystem<engine::AdService>();
    const bool covered = ads && ads->IsShowingAd();
    std::erase_if(_earlyPresses, [&](const EarlyPress& early) {
        UIScreenAnimated* window = BattleWindow(screens, early.action);
        if (covered)
            return now - early.at > kEarlyPressSeconds;
        if (PressIn(window, early.action))
            return true;
        // In and still not pressable: its button is off (below the level that offers it, reloading).
        if (window && !window->IsAppearing())
            return true;
        return now - early.at > kEarlyPressSeconds;
    });
}

void DesktopControls::Update() {
    auto& services = Infrastructure::AllServices::Container();
    auto* input = services.Single<MyServices::InputService>();
    auto* screens = services.Single<MyServices::ScreensService>();
    if (!input || !screens)
        return;
    PressEarlyKeys(*screens);
    bool pressed[MyServices::kInputActionCount] = {};
    bool any = false;
    for (int a = 0; a < MyServices::kInputActionCount; ++a) {
        pressed[a] = input->WasActionPressed(static_cast<InputAction>(a));
        any = any || pressed[a];
    }
    // Most frames nobody presses a key; the scene is only searched when someone does.
    if (!any)
        return;
    // While the player types into a field (a cheat value), Enter submits it and letters are letters.
    for (const engine::ui::InputField* field : engine().FindObjectsOfType<engine::ui::InputField>())
        if (field->TookKeysThisFrame())
            return;
    auto was = [&pressed](InputAction action) { return pressed[static_cast<int>(action)]; };
    // An advertisement covers the game: only its close button answers, to Esc or B, and only once it
    // may be closed.
    if (auto* ads = engine().GetSystem<engine::AdService>(); ads && ads->IsShowingAd()) {
        if (was(InputAction::Back))
            ads->CloseShowingAd();
        return;
    }

    // The developer panel lies over every window: Esc or B closes it as its close button would, and
    // goes no further (in a battle it must not pause the game behind it as well).
    if (auto* cheats = Module::CheatMenu::CheatsManager::CheatPanel(); cheats && cheats->PanelShown()) {
        if (was(InputAction::Back) && cheats->closeButton && cheats->closeButton->IsInteractable()) {
            cheats->closeButton->onClick.Invoke();
            return;
        }
    }

    if (BattleRuns(*screens)) {
        for (InputAction action : {InputAction::Fire, InputAction::Booster1, InputAction::Booster2,
                                   InputAction::Booster3, InputAction::NightVision})
            if (was(action))
                PressInBattle(*screens, action);
        if (was(InputAction::Pause)) {
            TryPause(*screens);
            return;
        }
    } else if (was(InputAction::Pause)) {
        // Start again on the pause overlay goes back into the battle.
        PressIn(screens->GetWindow(ScreenType::PauseScreen), InputAction::Back);
        return;
    }
    if (was(InputAction::Primary))
        PressInTopmost(*screens, InputAction::Primary);
    if (was(InputAction::Back) && !PressInTopmost(*screens, InputAction::Back))
        TryPause(*screens);
}

} // namespace UI
