#pragma once
#include "engine/input/Input.h"

#include <cstdint>
#include <map>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// Feeds the engine's input from SDL's event queue: mouse buttons and motion, fingers of a touch screen,
// keys, game controllers, typed text and the window's pixel size. SDL reports window points with the origin
// at the top-left; the engine wants drawable pixels from the bottom-left, so every position is converted
// here.
//
// A touch screen on the desktop produces both finger events and SDL's mouse emulation of the first
// finger. Both are passed on: the UI takes the finger, and the desktop's mouse-driven input service
// (this is the "editor" build) still sees a press, so a touch laptop plays like a mouse.
//
// Controllers go through SDL's game-controller layer, so any controller SDL has a mapping for reads
// as the common layout; they are opened when plugged in (SDL announces those present at start-up
// too) and closed when pulled out.
class SdlInput : public InputBackend {
public:
    // Starts SDL's game-controller subsystem; without it the keyboard and mouse still work.
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // The window's size in points and in drawable pixels (they differ on high-DPI screens).
    void SetWindowSize(Vec2 points, Vec2 pixels);
    Vec2 PixelSize() const { return _pixels; }

    // Takes the events that concern input; returns false for the rest (window, quit).
    bool Handle(const SDL_Event& event);
    // The window lost focus: held buttons and fingers end now, as their releases will not arrive.
    void ReleaseAll();

    void Poll(Input& input) override;

    // Window points (top-left origin) to engine pixels (bottom-left origin).
    Vec2 ToScreen(float x, float y) const;

private:
    int FingerSlot(int64_t sdlFinger, bool create);
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);

    std::vector<InputEvent> _pending;
    Vec2 _points{1.f};
    Vec2 _pixels{1.f};
    Vec2 _mouse{0.f};
    bool _buttons[Input::kMouseButtons] = {false, false, false};
    // SDL's finger ids are 64-bit and arbitrary; the engine's are small and reused, like a phone's.
    std::map<int64_t, int> _fingers;
    std::map<int, Vec2> _fingerPositions;
    bool _controllers = false;
    // Open controllers by SDL's instance id, which is also the engine's id of the controller.
    std::map<int, _SDL_GameController*> _open;
    std::map<int, std::vector<GamepadButton>> _heldButtons;
    std::vector<Key> _heldKeys;
};

} // namespace engine
