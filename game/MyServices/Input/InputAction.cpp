#include "MyServices/Input/InputAction.h"

namespace MyServices {

using engine::GamepadButton;
using engine::Key;

const std::vector<InputBinding>& InputBindings() {
    static const std::vector<InputBinding> bindings = {
        {InputAction::Fire, {Key::Space}, {GamepadButton::A}},
        {InputAction::Booster1, {Key::Num1}, {GamepadButton::LeftShoulder}},
        {InputAction::Booster2, {Key::Num2}, {GamepadButton::RightShoulder}},
        {InputAction::Booster3, {Key::Num3}, {GamepadButton::X}},
        {InputAction::NightVision, {Key::N}, {GamepadButton::Y}},
        // A controller's A presses the main button wherever it is not the trigger of a running battle.
        {InputAction::Primary, {Key::Enter}, {GamepadButton::A}},
        {InputAction::Back, {Key::Escape}, {GamepadButton::B}},
        {InputAction::Pause, {}, {GamepadButton::Start}},
    };
    return bindings;
}

const InputBinding& BindingOf(InputAction action) {
    const auto& bindings = InputBindings();
    const auto i = static_cast<size_t>(action);
    return bindings.at(i < bindings.size() ? i : 0);
}

std::string ActionHint(InputAction action, engine::InputDevice device) {
    const InputBinding& binding = BindingOf(action);
    // Pausing from the keyboard is Esc: the back key pauses when nothing is open to close.
    if (device == engine::InputDevice::Keyboard && action == InputAction::Pause)
        return engine::KeyName(Key::Escape);
    if (device == engine::InputDevice::Gamepad)
        return binding.buttons.empty() ? "" : engine::GamepadButtonName(binding.buttons.front());
    return binding.keys.empty() ? "" : engine::KeyName(binding.keys.front());
}

InputAction BoosterAction(int slot) {
    switch (slot) {
    case 0:
        return InputAction::Booster1;
    case 1:
        return InputAction::Booster2;
    case 2:
        return InputAction::Booster3;
    default:
        return InputAction::Count;
    }
}

} // namespace MyServices
