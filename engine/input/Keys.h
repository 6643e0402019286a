#pragma once

namespace engine {

// Keys of a desktop keyboard by their place on it (a French keyboard's Z sits where W is here), so that
// movement keys stay under the same fingers whatever the layout.
enum class Key : int {
    Unknown = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Count
};

// The buttons of a game controller in the common layout (A at the bottom of the face buttons).
enum class GamepadButton : int {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

// Sticks run from -1 to 1, x to the right and y up; triggers from 0 to 1.
enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// What the player touched last, so the screens can show the keys of that device.
enum class InputDevice { Pointer, Keyboard, Gamepad };

constexpr int kKeyCount = static_cast<int>(Key::Count);
constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);
constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

// Short names as printed on hints: "Space", "1", "Esc"; "A", "LB", "Start".
const char* KeyName(Key key);
const char* GamepadButtonName(GamepadButton button);
// The key of a name as KeyName writes it (any case); Unknown for a name no key has.
Key KeyFromName(const char* name);

} // namespace engine
