/*
 * Translates SDL events into the engine's input events and queues them in arrival order until Poll
 * passes the batch to Input. Handle does the translation, using ToScreen for mouse points,
 * FingerSlot for touches and the small mapping helpers for keys, buttons and axes. Alongside the
 * queue it records which mouse buttons, fingers, keys and controller buttons are down, and
 * ReleaseAll turns that record into the matching endings. SetWindowSize has to be kept current,
 * because positions are converted when an event is handled, not when it is polled.
 */
#include "engine/input/sdl/SdlInput.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

// SDL's key places to the engine's keys; Unknown for keys the game does not read.
Key KeyOf(SDL_Scancode code) {
    // The offset arithmetic needs Key's letters to be consecutive and in SDL's order:
    // SDL_SCANCODE_C is two past A, so it becomes Key::A + 2. Scancodes name a place on the
    // keyboard, whatever letter the layout prints there.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL places 0 after 9 rather than before 1, so zero is left to the switch below.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    switch (code) {
    case SDL_SCANCODE_0:
        return Key::Num0;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightControl;
    default:
        return Key::Unknown;
    }
}

// SDL's controller buttons come in the engine's order; anything newer (paddles, touchpads) is skipped.
bool ButtonOf(Uint8 sdlButton, GamepadButton& button) {
    // The bound makes the cast below land on a declared button; on false the output is left unset,
    // so callers must test the result first.
    if (sdlButton >= kGamepadButtonCount)
        return false;
    button = static_cast<GamepadButton>(sdlButton);
    return true;
}
// Pins sample points of both enumerations, so a reordering that moves them stops the build instead
// of silently swapping buttons.
static_assert(SDL_CONTROLLER_BUTTON_A == 0 && SDL_CONTROLLER_BUTTON_DPAD_RIGHT == 14 &&
              SDL_CONTROLLER_BUTTON_LEFTSHOULDER == static_cast<int>(GamepadButton::LeftShoulder));

// Axis positions to -1..1 with y up (SDL's sticks grow downwards); triggers 0..1.
bool AxisOf(Uint8 sdlAxis, Sint16 raw, GamepadAxis& axis, float& value) {
    if (sdlAxis >= kGamepadAxisCount)
        return false;
    axis = static_cast<GamepadAxis>(sdlAxis);
    // Sint16 reaches one step further down than up: -32768 / 32767 is slightly below -1, and the
    // clamp brings it back to exactly -1.
    value = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
    // Only the sticks' vertical axes flip: a stick pushed fully up reports a negative raw value
    // and leaves here as about 1. Triggers keep their sign.
    if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY)
        value = -value;
    return true;
}
static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(GamepadAxis::RightTrigger));

// SDL's button numbers to the engine's: 0 left, 1 right, 2 middle; others are not tracked.
int ButtonIndex(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

} // namespace

SdlInput::SdlInput() {
    // Remembered so that the destructor quits the subsystem only if this start succeeded; SDL
    // counts these calls, and they must balance.
    _controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_controllers)
        Log::Warning("Input: no game controllers: {0}", SDL_GetError());
}

SdlInput::~SdlInput() {
    // The handles belong to the subsystem, so they are closed before it is shut down.
    for (auto& [id, controller] : _open)
        SDL_GameControllerClose(controller);
    _open.clear();
    if (_controllers)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Takes SDL's device index, which is a position in the current device list and can shift as
// devices come and go. It is exchanged at once for the instance id, which stays fixed while the
// controller is connected and is what later button, axis and removal events carry.
void SdlInput::OpenController(int deviceIndex) {
    if (!_controllers || !SDL_IsGameController(deviceIndex))
        return;
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL announces controllers that were present at start-up as well; one is opened once.
    if (id < 0 || _open.count(id))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("Input: cannot open the game controller: {0}", SDL_GetError());
        return;
    }
    _open[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info("Input: game controller connected: {0}", name ? name : "unnamed");
    _pending.push_back(InputEvent::Gamepad(InputEvent::Type::GamepadAdded, id));
}

void SdlInput::CloseController(int instanceId) {
    auto it = _open.find(instanceId);
    if (it == _open.end())
        return;
    SDL_GameControllerClose(it->second);
    _open.erase(it);
    // Without this, a later ReleaseAll would queue button releases for a controller that has
    // already been reported as removed.
    _heldButtons.erase(instanceId);
    Log::Info("Input: game controller disconnected");
    _pending.push_back(InputEvent::Gamepad(InputEvent::Type::GamepadRemoved, instanceId));
}

// Both sizes are kept at 1 or more, so a window reported as 0 by 0 cannot make ToScreen divide by
// zero.
void SdlInput::SetWindowSize(Vec2 points, Vec2 pixels) {
    _points = glm::max(points, Vec2(1.f));
    _pixels = glm::max(pixels, Vec2(1.f));
}

// With 800x600 points and 1600x1200 pixels the scale is 2, so the point (100, 50) becomes (200,
// 1200 - 100) = (200, 1100).
Vec2 SdlInput::ToScreen(float x, float y) const {
    const Vec2 scale = _pixels / _points;
    return Vec2(x * scale.x, _pixels.y - y * scale.y);
}

// Gives a new finger the lowest free slot: with slots 0 and 1 in use, lifting the first lets the
// next finger take 0 while the other keeps 1. An unknown finger yields -1 unless `create` is set.
int SdlInput::FingerSlot(int64_t sdlFinger, bool create) {
    auto it = _fingers.find(sdlFinger);
    if (it != _fingers.end())
        return it->second;
    if (!create)
        return -1;
    auto used = [this](int slot) {
        for (const auto& entry : _fingers)
            if (entry.second == slot)
                return true;
        return false;
    };
    int slot = 0;
    while (used(slot))
        ++slot;
    _fingers.emplace(sdlFinger, slot);
    return slot;
}

bool SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = ButtonIndex(event.button.button);
        // Untracked buttons still count as handled, and the check keeps -1 from being used as an
        // index into _buttons.
        if (button < 0)
            return true;
        _mouse = ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        _buttons[button] = down;
        _pending.push_back(InputEvent::Mouse(down ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp,
                                             button, _mouse));
        return true;
    }
    case SDL_MOUSEWHEEL: {
        // Precise values carry a touchpad's fractions of a notch; "flipped" devices report the other way.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        const Vec2 notches(event.wheel.preciseX * flip, event.wheel.preciseY * flip);
        if (notches != Vec2(0.f))
            _pending.push_back(InputEvent::Wheel(_mouse, notches));
        return true;
    }
    case SDL_MOUSEMOTION:
        _mouse = ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        _pending.push_back(InputEvent::Mouse(InputEvent::Type::MouseMove, 0, _mouse));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions are fractions of the window.
        const Vec2 position(event.tfinger.x * _pixels.x, (1.f - event.tfinger.y) * _pixels.y);
        // Only a press may claim a slot. Motion or a release from a finger already dropped by
        // ReleaseAll gets -1 and is swallowed.
        const int slot = FingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
        if (slot < 0)
            return true;
        InputEvent::Type type = InputEvent::Type::TouchMove;
        if (event.type == SDL_FINGERDOWN)
            type = InputEvent::Type::TouchDown;
        else if (event.type == SDL_FINGERUP)
            type = InputEvent::Type::TouchUp;
        _pending.push_back(InputEvent::Touch(type, slot, position));
        _fingerPositions[slot] = position;
        if (event.type == SDL_FINGERUP) {
            _fingers.erase(event.tfinger.fingerId);
            _fingerPositions.erase(slot);
        }
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        OpenController(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        GamepadButton button;
        if (!_open.count(event.cbutton.which) || !ButtonOf(event.cbutton.button, button))
            return true;
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        auto& held = _heldButtons[event.cbutton.which];
        // Erasing before adding keeps each button in the list at most once, so ReleaseAll sends a
        // single release for it.
        std::erase(held, button);
        if (down)
            held.push_back(button);
        _pending.push_back(InputEvent::GamepadButtonEvent(down, event.cbutton.which, button));
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        GamepadAxis axis;
        float value = 0.f;
        if (_open.count(event.caxis.which) && AxisOf(event.caxis.axis, event.caxis.value, axis, value))
            _pending.push_back(InputEvent::GamepadAxisEvent(event.caxis.which, axis, value));
        return true;
    }
    case SDL_KEYUP: {
        const Key key = KeyOf(event.key.keysym.scancode);
        if (key == Key::Unknown)
            return false;
        std::erase(_heldKeys, key);
        _pending.push_back(InputEvent::KeyEvent(false, key));
        return true;
    }
    case SDL_TEXTINPUT:
        _pending.push_back(InputEvent::Typed(event.text.text));
        return true;
    case SDL_KEYDOWN: {
        // Text fields hear erases and submits as typed text, repeats included; the key itself once.
        bool taken = false;
        // This test uses the layout's key symbol, while KeyOf below uses the physical place.
        // Holding Backspace queues "\b" for every repeat, but the key-down event only for the
        // first press.
        if (event.key.keysym.sym == SDLK_BACKSPACE) {
            _pending.push_back(InputEvent::Typed("\b"));
            taken = true;
        } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            _pending.push_back(InputEvent::Typed("\n"));
            taken = true;
        }
        const Key key = KeyOf(event.key.keysym.scancode);
        // A key with no engine equivalent still counts as handled if it produced typed text above.
        if (key == Key::Unknown || event.key.repeat)
            return taken || key != Key::Unknown;
        if (std::find(_heldKeys.begin(), _heldKeys.end(), key) == _heldKeys.end())
            _heldKeys.push_back(key);
        _pending.push_back(InputEvent::KeyEvent(true, key));
        return true;
    }
    default:
        return false;
    }
}

// The endings are queued like other events, so Input sees them at the next Poll. Fingers end as
// cancelled rather than lifted, at their last known positions, and controllers stay open.
void SdlInput::ReleaseAll() {
    for (int b = 0; b < Input::kMouseButtons; ++b) {
        if (_buttons[b])
            _pending.push_back(InputEvent::Mouse(InputEvent::Type::MouseUp, b, _mouse));
        _buttons[b] = false;
    }
    for (const auto& [slot, position] : _fingerPositions)
        _pending.push_back(InputEvent::Touch(InputEvent::Type::TouchCancel, slot, position));
    _fingers.clear();
    _fingerPositions.clear();
    for (Key key : _heldKeys)
        _pending.push_back(InputEvent::KeyEvent(false, key));
    _heldKeys.clear();
    for (const auto& [pad, buttons] : _heldButtons)
        for (GamepadButton button : buttons)
            _pending.push_back(InputEvent::GamepadButtonEvent(false, pad, button));
    _heldButtons.clear();
}

// The events are moved out, so the queue must be cleared afterwards or the next call would push
// emptied events again.
void SdlInput::Poll(Input& input) {
    for (InputEvent& e : _pending)
        input.Push(std::move(e));
    _pending.clear();
}

} // namespace engine
