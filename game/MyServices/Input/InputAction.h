#pragma once
#include "engine/input/Keys.h"

#include <string>
#include <vector>

namespace MyServices {

// What a key or a controller button asks of the game. The screens answer each by pressing one of their
// own buttons, so a key does exactly what a tap on that button does.
enum class InputAction {
    Fire,
    Booster1,
    Booster2,
    Booster3,
    NightVision,
    // The topmost window's main button (Continue, Operation, Collect).
    Primary,
    // Closes the topmost window that can be closed; in a running level with none open, pauses.
    Back,
    // Pauses a running level, or resumes a paused one.
    Pause,
    Count
};

constexpr int kInputActionCount = static_cast<int>(InputAction::Count);

// The keys and controller buttons of an action, in the order their names are shown.
struct InputBinding {
    InputAction action;
    std::vector<engine::Key> keys;
    std::vector<engine::GamepadButton> buttons;
};

// One entry per action, in action order.
const std::vector<InputBinding>& InputBindings();
const InputBinding& BindingOf(InputAction action);
// The key or controller button shown on a button for the action: "Space", "1"; "A", "LB".
std::string ActionHint(InputAction action, engine::InputDevice device);
// The booster action of a 0-based booster slot; Count past the last one.
InputAction BoosterAction(int slot);

} // namespace MyServices
