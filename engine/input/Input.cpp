/*
 * Collects raw device events in one queue and, once per frame, turns them into state the game can
 * read. PreUpdate drives it: the backends are polled and call Push, the observer hears the new
 * arrivals, the one-frame flags are cleared, and the queue is fed through Apply, which hands keys
 * and controllers to ApplyKey and ApplyGamepad. When Apply returns false the event goes to the
 * front of the next frame's queue, which is how a press and its release end up in separate frames.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

const char* ToString(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    return "?";
}

Input::Input() = default;

Input& Input::Of(Engine& engine) {
    return engine.GetOrAddSystem<Input>();
}

bool Input::IsEditor() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine)
        return true;
    // Uses GetSystem rather than Of, and an engine that has no input system yet counts as the
    // editor too.
    const Input* input = engine->GetSystem<Input>();
    return input ? input->Editor() : true;
}

InputBackend& Input::AddBackend(std::unique_ptr<InputBackend> backend) {
    // Taken before the move, because the unique_ptr is null afterwards.
    InputBackend& ref = *backend;
    _backends.push_back(std::move(backend));
    return ref;
}

void Input::RemoveBackend(InputBackend* backend) {
    // Erasing destroys the backend, so a leftover _sole would dangle and be polled next frame.
    // With it cleared, PreUpdate goes back to polling all remaining backends.
    if (_sole == backend)
        _sole = nullptr;
    std::erase_if(_backends,
                  [backend](const std::unique_ptr<InputBackend>& b) { return b.get() == backend; });
}

void Input::Push(InputEvent event) {
    // _pollingSole is true only while PreUpdate is inside the sole backend's Poll, so that call is
    // the one window in which events get through during a replay.
    if (_sole && !_pollingSole)
        return;
    _queue.push_back(std::move(event));
}

// The pointer goes into _touches, so it is valid only until that vector grows or shrinks. Null
// means the finger is not tracked.
Touch* Input::FindTouch(int fingerId) {
    for (Touch& t : _touches)
        if (t.fingerId == fingerId)
            return &t;
    return nullptr;
}

GamepadState* Input::FindGamepad(int id) {
    for (GamepadState& pad : _gamepads)
        if (pad.id == id)
            return &pad;
    return nullptr;
}

// An out-of-range button gives false before any array is indexed. With several controllers, one
// holding the button is enough.
bool Input::GetGamepadButton(GamepadButton button) const {
    const auto i = static_cast<size_t>(button);
    return i < kGamepadButtonCount &&
           std::any_of(_gamepads.begin(), _gamepads.end(), [i](const GamepadState& p) { return p.held[i]; });
}

bool Input::GetGamepadButtonDown(GamepadButton button) const {
    const auto i = static_cast<size_t>(button);
    return i < kGamepadButtonCount &&
           std::any_of(_gamepads.begin(), _gamepads.end(), [i](const GamepadState& p) { return p.down[i]; });
}

bool Input::GetGamepadButtonUp(GamepadButton button) const {
    const auto i = static_cast<size_t>(button);
    return i < kGamepadButtonCount &&
           std::any_of(_gamepads.begin(), _gamepads.end(), [i](const GamepadState& p) { return p.up[i]; });
}

float Input::GetGamepadAxis(GamepadAxis axis) const {
    const auto i = static_cast<size_t>(axis);
    float value = 0.f;
    if (i >= kGamepadAxisCount)
        return value;
    // Compares magnitudes but keeps the sign: axes of 0.5 and -0.8 give -0.8. On a tie the earlier
    // controller wins, because the comparison is strict.
    for (const GamepadState& pad : _gamepads)
        if (std::abs(pad.axes[i]) > std::abs(value))
            value = pad.axes[i];
    return value;
}

void Input::PreUpdate() {
    if (_sole) {
        _pollingSole = true;
        _sole->Poll(*this);
        _pollingSole = false;
    } else {
        // Index loop: a backend may add another backend while it polls.
        for (size_t i = 0; i < _backends.size(); ++i)
            _backends[i]->Poll(*this);
    }
    if (_observer) {
        // The first _deferred entries were reported in an earlier frame and are skipped, so a
        // recording holds each event once. With 2 deferred and 3 new events the observer gets the
        // last 3.
        const size_t first = std::min(_deferred, _queue.size());
        const std::vector<InputEvent> arrived(_queue.begin() + static_cast<std::ptrdiff_t>(first),
                                              _queue.end());
        Engine* engine = Engine::CurrentOrNull();
        // Called even when nothing arrived, and with frame 0 when there is no current engine.
        _observer(engine ? engine->time().frameCount : 0, arrived);
    }

    // Ended and canceled touches are dropped here rather than when the finger lifts, so the game
    // has a whole frame to see the final phase. This must come before the loop below, which would
    // turn them back into Stationary.
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.f);
    }
    // Only the edges are reset; the held arrays carry over, since a button stays held until its
    // release is applied.
    _mouseDown.fill(false);
    _mouseUp.fill(false);
    _mouseScroll = Vec2(0.f);
    _keyDown.fill(false);
    _keyUp.fill(false);
    for (GamepadState& pad : _gamepads) {
        pad.down.fill(false);
        pad.up.fill(false);
    }
    _inputString.clear();

    // Once an event of a pointer has to wait for the next frame, every later event of that pointer
    // waits with it, so each pointer's events keep their order.
    constexpr int kMouseKey = -1000000;
    constexpr int kKeyboardKey = -2000000;
    constexpr int kGamepadKey = -3000000;
    std::set<int> waiting;
    std::deque<InputEvent> later;
    // The queue is emptied before the loop, so that anything pushed during it lands in _queue and
    // not in the container being walked.
    auto pending = std::move(_queue);
    _queue.clear();
    for (auto& e : pending) {
        int key = 0;
        bool keyed = true;
        switch (e.type) {
        case InputEvent::Type::TouchDown:
        case InputEvent::Type::TouchMove:
        case InputEvent::Type::TouchUp:
        case InputEvent::Type::TouchCancel:
            key = e.id;
            break;
        case InputEvent::Type::MouseDown:
        case InputEvent::Type::MouseUp:
        case InputEvent::Type::MouseMove:
        case InputEvent::Type::MouseWheel:
            // Buttons, moves and the wheel share one key. If a release has to wait, a move after
            // it waits as well, so the pointer does not run ahead of the click.
            key = kMouseKey;
            break;
        case InputEvent::Type::KeyDown:
        case InputEvent::Type::KeyUp:
            // Every key waits on its own: id 5 gives -2000005 and id 6 gives -2000006, so a
            // deferred release of one does not hold up the other.
            key = kKeyboardKey - e.id;
            break;
        // A controller's events keep their order among themselves, and its removal waits for them.
        case InputEvent::Type::GamepadAdded:
        case InputEvent::Type::GamepadRemoved:
        case InputEvent::Type::GamepadButtonDown:
        case InputEvent::Type::GamepadButtonUp:
        case InputEvent::Type::GamepadAxisMotion:
            key = kGamepadKey - std::clamp(e.id, 0, 999999);
            break;
        default:
            // Text and screen sizes have no press and release to keep apart; Apply accepts them at
            // once, so they never wait.
            keyed = false;
        }
        if (keyed && waiting.count(key)) {
            later.push_back(std::move(e));
            continue;
        }
        // A tap within one frame: the down makes the touch Began, the up returns false and is
        // stored. Next frame the touch is first set to Stationary, then the up makes it Ended, and
        // the frame after that removes it.
        if (!Apply(e)) {
            waiting.insert(key);
            later.push_back(std::move(e));
        }
    }
    // Events pushed while latching (none today) stay behind the deferred ones; the observer hears of
    // them with the next frame's arrivals.
    _deferred = later.size();
    for (auto& e : _queue)
        later.push_back(std::move(e));
    _queue = std::move(later);
}

// Returns true when the event is used up, including when it is ignored, and false only when it
// must be tried again next frame. Events for invalid keys therefore have to return true, or they
// would stay in the queue for good.
bool Input::ApplyKey(const InputEvent& e) {
    const Key key = static_cast<Key>(e.id);
    if (!ValidKey(key))
        return true;
    const size_t k = KeyIndex(key);
    if (e.type == InputEvent::Type::KeyDown) {
        // The key came up this frame, so a new press waits; otherwise down and up would both be
        // set in one frame.
        if (_keyUp[k])
            return false;
        // A repeated down of a held key does not raise the down flag again.
        if (!_keyHeld[k]) {
            _keyHeld[k] = true;
            _keyDown[k] = true;
        }
        _lastDevice = InputDevice::Keyboard;
        return true;
    }
    if (!_keyHeld[k])
        return true;
    // The press was latched this very frame and must be seen held for all of it, so the release
    // waits.
    if (_keyDown[k])
        return false;
    _keyHeld[k] = false;
    _keyUp[k] = true;
    return true;
}

bool Input::ApplyGamepad(const InputEvent& e) {
    // A stick resting a little off centre is not the player reaching for the controller.
    constexpr float kDeliberateTilt = 0.5f;
    if (e.type == InputEvent::Type::GamepadAdded) {
        // A second announcement of a known id is ignored, which keeps the buttons and axes already
        // latched for it.
        if (!FindGamepad(e.id))
            _gamepads.push_back(GamepadState{e.id});
        return true;
    }
    if (e.type == InputEvent::Type::GamepadRemoved) {
        // The whole state goes at once, so buttons still held at this point report no up.
        std::erase_if(_gamepads, [&e](const GamepadState& p) { return p.id == e.id; });
        return true;
    }
    // A controller that was already plugged in when the backend started speaks before it is announced.
    GamepadState* pad = FindGamepad(e.id);
    if (!pad) {
        _gamepads.push_back(GamepadState{e.id});
        pad = &_gamepads.back();
    }
    if (e.type == InputEvent::Type::GamepadAxisMotion) {
        if (e.code < 0 || e.code >= kGamepadAxisCount)
            return true;
        // An axis keeps this value until its next event, since PreUpdate clears only the button
        // edges.
        pad->axes[static_cast<size_t>(e.code)] = std::clamp(e.value, -1.f, 1.f);
        if (std::abs(e.value) >= kDeliberateTilt)
            _lastDevice = InputDevice::Gamepad;
        return true;
    }
    if (e.code < 0 || e.code >= kGamepadButtonCount)
        return true;
    const auto b = static_cast<size_t>(e.code);
    if (e.type == InputEvent::Type::GamepadButtonDown) {
        // Same rule as for keys: one edge per button and frame, tracked separately for each
        // controller.
        if (pad->up[b])
            return false;
        if (!pad->held[b]) {
            pad->held[b] = true;
            pad->down[b] = true;
        }
        _lastDevice = InputDevice::Gamepad;
        return true;
    }
    if (!pad->held[b])
        return true;
    if (pad->down[b])
        return false;
    pad->held[b] = false;
    pad->up[b] = true;
    return true;
}

bool Input::Apply(const InputEvent& e) {
    switch (e.type) {
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::KeyUp:
        return ApplyKey(e);
    case InputEvent::Type::GamepadAdded:
    case InputEvent::Type::GamepadRemoved:
    case InputEvent::Type::GamepadButtonDown:
    case InputEvent::Type::GamepadButtonUp:
    case InputEvent::Type::GamepadAxisMotion:
        return ApplyGamepad(e);
    case InputEvent::Type::TouchDown: {
        if (Touch* t = FindTouch(e.id)) {
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
                return false;
            // A repeated down of a finger that is already down is only a move.
            if (t->position != e.position && t->phase != TouchPhase::Began)
                t->phase = TouchPhase::Moved;
            // Adds up all steps of the frame and must run before position is overwritten: moves
            // from x 10 to 14 and then 20 add 4 and 6, giving a delta of 10.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            return true;
        }
        _touches.push_back(Touch{e.id, TouchPhase::Began, e.position, Vec2(0.f)});
        _lastDevice = InputDevice::Pointer;
        return true;
    }
    case InputEvent::Type::TouchMove: {
        Touch* t = FindTouch(e.id);
        if (!t)
            return true;
        // This finger id has already ended this frame, so later events for it belong to the next
        // frame, when the old touch is gone.
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
            return false;
        if (t->position != e.position && t->phase != TouchPhase::Began)
            t->phase = TouchPhase::Moved;
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        return true;
    }
    case InputEvent::Type::TouchUp:
    case InputEvent::Type::TouchCancel: {
        Touch* t = FindTouch(e.id);
        if (!t)
            return true;
        // A finger that went down this frame is seen down for the whole frame first.
        if (t->phase == TouchPhase::Began)
            return false;
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
            return true;
        t->phase = e.type == InputEvent::Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        return true;
    }
    case InputEvent::Type::MouseDown: {
        if (!Valid(e.id))
            return true;
        if (_mouseUp[e.id])
            return false;
        // Set only once the press is accepted, so a press that waits does not move the pointer
        // early.
        _mousePosition = e.position;
        if (!_mouseHeld[e.id]) {
            _mouseHeld[e.id] = true;
            _mouseDown[e.id] = true;
        }
        _lastDevice = InputDevice::Pointer;
        return true;
    }
    case InputEvent::Type::MouseUp: {
        // A release without a latched press is dropped, and its position with it.
        if (!Valid(e.id) || !_mouseHeld[e.id])
            return true;
        if (_mouseDown[e.id])
            return false;
        _mousePosition = e.position;
        _mouseHeld[e.id] = false;
        _mouseUp[e.id] = true;
        return true;
    }
    case InputEvent::Type::MouseMove:
        _mousePosition = e.position;
        return true;
    case InputEvent::Type::MouseWheel:
        // Turns within one frame add up; the pointer is where the wheel turned.
        _mousePosition = e.position;
        _mouseScroll += e.wheel;
        return true;
    case InputEvent::Type::Text:
        _inputString += e.text;
        return true;
    case InputEvent::Type::ScreenSize:
        // A size with a zero or negative side is ignored and the last good one stays.
        if (e.position.x > 0.f && e.position.y > 0.f)
            _screenSize = e.position;
        return true;
    }
    return true;
}

} // namespace engine
