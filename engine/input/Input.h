#pragma once
#include "engine/core/Engine.h"
#include "engine/input/Keys.h"
#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* ToString(TouchPhase phase);

// One finger on the screen as seen during this frame. Positions are screen pixels with the origin at
// the bottom-left corner.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.f};
    // Movement since the previous frame.
    Vec2 deltaPosition{0.f};
};

// A raw event from a backend (the window's event pump, a scripted driver). Events arrive between
// frames; Input latches them into per-frame state at PreUpdate.
struct InputEvent {
    enum class Type {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseDown,
        MouseUp,
        MouseMove,
        // A turn of the mouse wheel (or a two-finger swipe on a touchpad) over the pointer's position.
        MouseWheel,
        Text,
        ScreenSize,
        // A keyboard key by its place (id is the Key); repeats of a held key are not events.
        KeyDown,
        KeyUp,
        // A game controller plugged in or pulled out (id names it while it stays connected).
        GamepadAdded,
        GamepadRemoved,
        // A controller's button (code is the GamepadButton) or axis (code is the GamepadAxis, value its
        // position).
        GamepadButtonDown,
        GamepadButtonUp,
        GamepadAxisMotion
    };
    Type type = Type::MouseMove;
    // Finger id for touches, button index for the mouse (0 left, 1 right, 2 middle).
    int id = 0;
    // Pointer position in screen pixels (bottom-left origin), or the new screen size.
    Vec2 position{0.f};
    // Typed characters for Text: '\b' erases one, '\n' submits.
    std::string text;
    // MouseWheel: notches turned, x to the right and y away from the user (scrolls content up).
    Vec2 wheel{0.f};
    // Gamepad events: the button or axis, and the axis position.
    int code = 0;
    float value = 0.f;

    static InputEvent Touch(Type t, int finger, Vec2 pos) { return {t, finger, pos, {}}; }
    static InputEvent Mouse(Type t, int button, Vec2 pos) { return {t, button, pos, {}}; }
    static InputEvent Typed(std::string chars) { return {Type::Text, 0, Vec2(0.f), std::move(chars)}; }
    static InputEvent Resize(Vec2 size) { return {Type::ScreenSize, 0, size, {}}; }
    static InputEvent Wheel(Vec2 pointer, Vec2 notches) {
        return {Type::MouseWheel, 0, pointer, {}, notches};
    }
    static InputEvent KeyEvent(bool down, Key key) {
        return {down ? Type::KeyDown : Type::KeyUp, static_cast<int>(key), Vec2(0.f), {}};
    }
    static InputEvent Gamepad(Type t, int pad) { return {t, pad, Vec2(0.f), {}}; }
    static InputEvent GamepadButtonEvent(bool down, int pad, GamepadButton button) {
        return {down ? Type::GamepadButtonDown : Type::GamepadButtonUp,
                pad,
                Vec2(0.f),
                {},
                Vec2(0.f),
                static_cast<int>(button)};
    }
    static InputEvent GamepadAxisEvent(int pad, GamepadAxis axis, float value) {
        return {Type::GamepadAxisMotion, pad, Vec2(0.f), {}, Vec2(0.f), static_cast<int>(axis), value};
    }
};

// One connected game controller as seen during this frame.
struct GamepadState {
    int id = 0;
    std::array<bool, kGamepadButtonCount> held{};
    std::array<bool, kGamepadButtonCount> down{};
    std::array<bool, kGamepadButtonCount> up{};
    std::array<float, kGamepadAxisCount> axes{};
};

class Input;

// Where events come from. Input polls every backend once per frame, in the order they were added,
// before it latches.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void Poll(Input& input) = 0;
};

// The device input of one frame: touches, mouse buttons and position, keyboard keys, game controllers,
// typed text, the screen size and whether the game runs inside the editor (the desktop build, where the
// mouse stands in for a finger).
//
// Touches that begin and end between two frames are still seen: the touch is reported Began in one
// frame and Ended in the next, and a mouse click that fits between two frames likewise reports its
// button down in one frame and up in the next; so do keys and controller buttons. So no tap is ever lost
// to a slow frame. Controllers come and go while the game runs: one plugged in is read from the frame
// its first event arrives.
class Input : public EngineSystem {
public:
    static constexpr int kMouseButtons = 3;

    Input();
    // The engine's input, added on first use.
    static Input& Of(Engine& engine);
    static Input& Current() { return Of(Engine::Current()); }
    // Whether the running engine treats this as the desktop build; true without an engine.
    static bool IsEditor();

    // ---- backend side ----
    // Input owns the backend; it is polled every frame until removed.
    InputBackend& AddBackend(std::unique_ptr<InputBackend> backend);
    void RemoveBackend(InputBackend* backend);
    // Queues an event for the next latch. While a sole backend is set (a replay), events from anywhere
    // else are dropped: the live devices must not add to what the recording plays.
    void Push(InputEvent event);
    // Only `backend` (owned here like the others) is polled and heard until it is cleared with nullptr.
    void SetSoleBackend(InputBackend* backend) { _sole = backend; }

    // Called once per frame, after the backends were polled and before anything is applied, with the
    // frame's number and the events that arrived for it in arrival order (often none). A recorder
    // writes them down; replaying the same events at the same frames gives the same frame states.
    using Observer = std::function<void(int64_t frame, const std::vector<InputEvent>& arrived)>;
    void SetObserver(Observer observer) { _observer = std::move(observer); }
    void SetScreenSize(Vec2 size) { _screenSize = size; }
    void SetEditor(bool editor) { _editor = editor; }

    // ---- frame state ----
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    // Touches in the order their fingers went down; index 0 is the first finger.
    const Touch& GetTouch(int index) const { return _touches.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& Touches() const { return _touches; }

    bool GetMouseButton(int button) const { return Valid(button) && _mouseHeld[button]; }
    bool GetMouseButtonDown(int button) const { return Valid(button) && _mouseDown[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && _mouseUp[button]; }
    Vec2 MousePosition() const { return _mousePosition; }
    // Wheel notches turned since the previous frame (0 when the wheel rested).
    Vec2 MouseScrollDelta() const { return _mouseScroll; }

    // Keys by their place on the keyboard: held, went down this frame, came up this frame.
    bool GetKey(Key key) const { return ValidKey(key) && _keyHeld[KeyIndex(key)]; }
    bool GetKeyDown(Key key) const { return ValidKey(key) && _keyDown[KeyIndex(key)]; }
    bool GetKeyUp(Key key) const { return ValidKey(key) && _keyUp[KeyIndex(key)]; }

    // Connected controllers, in the order they were plugged in. The queries below take any of them: the
    // game has one player, whichever controller they hold.
    const std::vector<GamepadState>& Gamepads() const { return _gamepads; }
    int GamepadCount() const { return static_cast<int>(_gamepads.size()); }
    bool GetGamepadButton(GamepadButton button) const;
    bool GetGamepadButtonDown(GamepadButton button) const;
    bool GetGamepadButtonUp(GamepadButton button) const;
    // The axis of the controller that pushes it furthest (0 without controllers).
    float GetGamepadAxis(GamepadAxis axis) const;

    // The device the player pressed last: a finger or mouse button, a key, or a controller's button or
    // a stick pushed well away from rest.
    InputDevice LastDevice() const { return _lastDevice; }
    void SetLastDevice(InputDevice device) { _lastDevice = device; }

    // Characters typed since the previous frame ('\b' for an erase, '\n' for a submit).
    const std::string& InputString() const { return _inputString; }

    // The screen in pixels. When the UI runs it keeps this equal to the renderer's back buffer each frame;
    // a backend without a renderer reports it with a ScreenSize event.
    Vec2 ScreenSize() const { return _screenSize; }
    int ScreenWidth() const { return static_cast<int>(_screenSize.x); }
    int ScreenHeight() const { return static_cast<int>(_screenSize.y); }
    bool Editor() const { return _editor; }

    SystemOrder Order() const override { return SystemOrder::Input; }
    void PreUpdate() override;

private:
    static bool Valid(int button) { return button >= 0 && button < kMouseButtons; }
    static bool ValidKey(Key key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCount; }
    static size_t KeyIndex(Key key) { return static_cast<size_t>(key); }
    GamepadState* FindGamepad(int id);
    bool ApplyKey(const InputEvent& e);
    bool ApplyGamepad(const InputEvent& e);
    // Applies one event to this frame's state; false when it has to wait for the next frame.
    bool Apply(const InputEvent& e);
    Touch* FindTouch(int fingerId);

    std::vector<std::unique_ptr<InputBackend>> _backends;
    InputBackend* _sole = nullptr;
    bool _pollingSole = false;
    Observer _observer;
    std::deque<InputEvent> _queue;
    // The front of the queue that was deferred by an earlier latch (already seen by the observer).
    size_t _deferred = 0;
    std::vector<Touch> _touches;
    std::array<bool, kMouseButtons> _mouseHeld{};
    std::array<bool, kMouseButtons> _mouseDown{};
    std::array<bool, kMouseButtons> _mouseUp{};
    Vec2 _mousePosition{0.f};
    Vec2 _mouseScroll{0.f};
    std::array<bool, kKeyCount> _keyHeld{};
    std::array<bool, kKeyCount> _keyDown{};
    std::array<bool, kKeyCount> _keyUp{};
    std::vector<GamepadState> _gamepads;
    InputDevice _lastDevice = InputDevice::Pointer;
    std::string _inputString;
    Vec2 _screenSize{1280.f, 720.f};
    bool _editor = true;
};

} // namespace engine
