/*
 * Plays scripted input into the engine frame by frame. The script calls append frames to a queue,
 * and Poll takes one frame from its front per call and pushes that frame's events. Touches of the
 * main finger are marked primary and may be turned into mouse events, a choice made only when they
 * are played. `_position` and `_down` follow the script as it is written, not as it is played, so
 * the calls have to be made in the order the player would act.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

ScriptedInput& ScriptedInput::Attach(Engine& engine, Pointer pointer) {
    // Ownership passes to Input with the unique_ptr, so the reference returned is not the caller's
    // to delete. The cast relies on AddBackend returning the backend it was given.
    return static_cast<ScriptedInput&>(
        Input::Of(engine).AddBackend(std::make_unique<ScriptedInput>(pointer)));
}

// A frame left empty is a pause: the Poll that takes it pushes nothing.
std::vector<ScriptedInput::Scripted>& ScriptedInput::NewFrame() {
    _frames.emplace_back();
    return _frames.back();
}

ScriptedInput& ScriptedInput::Press(Vec2 screenPoint) {
    // A second press without a release first lifts the finger where it was, which takes a frame of
    // its own. `_position` must therefore change only after this.
    if (_down)
        Release();
    NewFrame().push_back({InputEvent::Touch(InputEvent::Type::TouchDown, 0, screenPoint), true});
    _position = screenPoint;
    _down = true;
    return *this;
}

ScriptedInput& ScriptedInput::MoveTo(Vec2 screenPoint) {
    NewFrame().push_back({InputEvent::Touch(InputEvent::Type::TouchMove, 0, screenPoint), true});
    _position = screenPoint;
    return *this;
}

ScriptedInput& ScriptedInput::Release() {
    // The finger comes up where the last Press or MoveTo left it.
    NewFrame().push_back({InputEvent::Touch(InputEvent::Type::TouchUp, 0, _position), true});
    _down = false;
    return *this;
}

ScriptedInput& ScriptedInput::Cancel() {
    NewFrame().push_back({InputEvent::Touch(InputEvent::Type::TouchCancel, 0, _position), true});
    _down = false;
    return *this;
}

ScriptedInput& ScriptedInput::Tap(Vec2 screenPoint) {
    return Press(screenPoint).Release();
}

ScriptedInput& ScriptedInput::Hold(Vec2 screenPoint, int frames) {
    Press(screenPoint);
    // With 3 frames the release comes 3 frames after the press: two empty frames lie between them.
    // 0 or 1 behaves like Tap.
    Wait(std::max(0, frames - 1));
    return Release();
}

ScriptedInput& ScriptedInput::Drag(Vec2 from, Vec2 to, int frames) {
    Press(from);
    // At least one step, which also keeps the division below from dividing by zero. With 4, the
    // moves go to 1/4, 1/2, 3/4 and the full way, so the whole drag takes 6 frames.
    frames = std::max(1, frames);
    for (int i = 1; i <= frames; ++i)
        MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    return Release();
}

ScriptedInput& ScriptedInput::Wait(int frames) {
    for (int i = 0; i < frames; ++i)
        NewFrame();
    return *this;
}

ScriptedInput& ScriptedInput::Type(const std::string& text) {
    NewFrame().push_back({InputEvent::Typed(text), false});
    return *this;
}

ScriptedInput& ScriptedInput::Scroll(Vec2 screenPoint, Vec2 notches) {
    NewFrame().push_back({InputEvent::Wheel(screenPoint, notches), false});
    return *this;
}

ScriptedInput& ScriptedInput::PressKey(Key key) {
    return KeyDown(key).KeyUp(key);
}

ScriptedInput& ScriptedInput::HoldKey(Key key, int frames) {
    KeyDown(key);
    Wait(std::max(0, frames - 1));
    return KeyUp(key);
}

ScriptedInput& ScriptedInput::KeyDown(Key key) {
    NewFrame().push_back({InputEvent::KeyEvent(true, key), false});
    return *this;
}

ScriptedInput& ScriptedInput::KeyUp(Key key) {
    NewFrame().push_back({InputEvent::KeyEvent(false, key), false});
    return *this;
}

ScriptedInput& ScriptedInput::ConnectGamepad(int pad) {
    NewFrame().push_back({InputEvent::Gamepad(InputEvent::Type::GamepadAdded, pad), false});
    return *this;
}

ScriptedInput& ScriptedInput::DisconnectGamepad(int pad) {
    NewFrame().push_back({InputEvent::Gamepad(InputEvent::Type::GamepadRemoved, pad), false});
    return *this;
}

ScriptedInput& ScriptedInput::PressGamepadButton(int pad, GamepadButton button) {
    return GamepadButtonState(pad, button, true).GamepadButtonState(pad, button, false);
}

ScriptedInput& ScriptedInput::GamepadButtonState(int pad, GamepadButton button, bool down) {
    NewFrame().push_back({InputEvent::GamepadButtonEvent(down, pad, button), false});
    return *this;
}

ScriptedInput& ScriptedInput::MoveGamepadAxis(int pad, GamepadAxis axis, float value) {
    NewFrame().push_back({InputEvent::GamepadAxisEvent(pad, axis, value), false});
    return *this;
}

ScriptedInput& ScriptedInput::TouchWithFinger(int fingerId, InputEvent::Type type, Vec2 screenPoint) {
    // Joins the last frame still queued instead of opening one, so several fingers can act in the
    // same frame; call Wait(1) first for a separate one. These touches are not primary, so they
    // stay touches even when the mouse is in use.
    if (_frames.empty())
        NewFrame();
    _frames.back().push_back({InputEvent::Touch(type, fingerId, screenPoint), false});
    return *this;
}

bool ScriptedInput::UseMouse(const Input& input) const {
    switch (_pointer) {
    case Pointer::Mouse:
        return true;
    case Pointer::Touch:
        return false;
    case Pointer::Auto:
        break;
    }
    return input.Editor();
}

void ScriptedInput::Poll(Input& input) {
    if (_frames.empty())
        return;
    // One frame per call, so a press and its release reach the input in different polls.
    auto frame = std::move(_frames.front());
    _frames.pop_front();
    const bool mouse = UseMouse(input);
    for (auto& s : frame) {
        InputEvent e = s.event;
        if (s.primary && mouse) {
            switch (e.type) {
            case InputEvent::Type::TouchDown:
                e = InputEvent::Mouse(InputEvent::Type::MouseDown, 0, e.position);
                break;
            case InputEvent::Type::TouchMove:
                e = InputEvent::Mouse(InputEvent::Type::MouseMove, 0, e.position);
                break;
            // The mouse has no cancel: the button simply comes up.
            case InputEvent::Type::TouchUp:
            case InputEvent::Type::TouchCancel:
                e = InputEvent::Mouse(InputEvent::Type::MouseUp, 0, e.position);
                break;
            default:
                break;
            }
        }
        input.Push(std::move(e));
    }
}

} // namespace engine
