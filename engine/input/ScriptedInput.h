#pragma once
#include "engine/input/Input.h"

#include <deque>
#include <vector>

namespace engine {

// Plays a script of presses, moves, releases, typed text, keys and controller events through the same path as
// a player's fingers: each queued step is handed to Input as the events of one frame. Tests and bots write
// the script ahead and step the engine; the driver stays idle once the script is used up.
//
//   auto& driver = ScriptedInput::Attach(engine);
//   driver.Tap({540, 960});            // down this frame, up the next
//   driver.Drag({100, 100}, {400, 100}, 10);
class ScriptedInput : public InputBackend {
public:
    // Auto plays the mouse's left button in the desktop build and the first finger otherwise, so the
    // game's own input service sees the kind of pointer it reads.
    enum class Pointer { Auto, Touch, Mouse };

    // A new driver polled by the engine's input.
    static ScriptedInput& Attach(Engine& engine, Pointer pointer = Pointer::Auto);

    explicit ScriptedInput(Pointer pointer = Pointer::Auto) : _pointer(pointer) {}

    // Each call appends frames to the script.
    ScriptedInput& Press(Vec2 screenPoint);
    ScriptedInput& MoveTo(Vec2 screenPoint);
    ScriptedInput& Release();
    // Cancelled by the system (a call arriving, the app losing focus): no release is seen.
    ScriptedInput& Cancel();
    // Press at the point and release it on the following frame.
    ScriptedInput& Tap(Vec2 screenPoint);
    // Press at the point, stay for `frames` frames, release.
    ScriptedInput& Hold(Vec2 screenPoint, int frames);
    // Press at `from`, move in even steps over `frames` frames to `to`, release there.
    ScriptedInput& Drag(Vec2 from, Vec2 to, int frames);
    // Frames with no new event.
    ScriptedInput& Wait(int frames);
    ScriptedInput& Type(const std::string& text);
    // The mouse wheel turned over a point, in one frame (it moves the mouse there, wherever the finger is).
    ScriptedInput& Scroll(Vec2 screenPoint, Vec2 notches);
    // Keys: down on a frame of its own, up on the next (PressKey), or held for `frames` frames.
    ScriptedInput& PressKey(Key key);
    ScriptedInput& HoldKey(Key key, int frames);
    ScriptedInput& KeyDown(Key key);
    ScriptedInput& KeyUp(Key key);
    // A game controller: plugged in, pulled out, a button pressed (down, up on the next frame) or held,
    // an axis moved; each on a frame of its own.
    ScriptedInput& ConnectGamepad(int pad);
    ScriptedInput& DisconnectGamepad(int pad);
    ScriptedInput& PressGamepadButton(int pad, GamepadButton button);
    ScriptedInput& GamepadButtonState(int pad, GamepadButton button, bool down);
    ScriptedInput& MoveGamepadAxis(int pad, GamepadAxis axis, float value);
    // A second finger, for multi-touch cases: its events go into the current last frame of the script.
    ScriptedInput& TouchWithFinger(int fingerId, InputEvent::Type type, Vec2 screenPoint);

    // True once every scripted frame has been handed over.
    bool Idle() const { return _frames.empty(); }
    int PendingFrames() const { return static_cast<int>(_frames.size()); }
    Vec2 PointerPosition() const { return _position; }
    bool PointerDown() const { return _down; }

    void Poll(Input& input) override;

private:
    // A scripted event; the primary pointer's touch events become mouse events when the mouse plays.
    struct Scripted {
        InputEvent event;
        bool primary = false;
    };
    bool UseMouse(const Input& input) const;
    std::vector<Scripted>& NewFrame();
    Pointer _pointer;
    std::deque<std::vector<Scripted>> _frames;
    // Where the scripted primary pointer is at the end of the script so far.
    Vec2 _position{0.f};
    bool _down = false;
};

} // namespace engine
