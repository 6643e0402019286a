#pragma once
#include "engine/input/Input.h"

#include <cstdint>
#include <map>
#include <vector>

union SDL_Event;

namespace engine {

// Feeds the engine's input from SDL's event queue: mouse buttons and motion, fingers of a touch screen,
// typed text and the window's pixel size. SDL reports window points with the origin at the top-left;
// the engine wants drawable pixels from the bottom-left, so every position is converted here.
//
// A touch screen on the desktop produces both finger events and SDL's mouse emulation of the first
// finger. Both are passed on: the UI takes the finger, and the desktop's mouse-driven input service
// (this is the "editor" build) still sees a press, so a touch laptop plays like a mouse.
class SdlInput : public InputBackend {
public:
    SdlInput() = default;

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

    std::vector<InputEvent> _pending;
    Vec2 _points{1.f};
    Vec2 _pixels{1.f};
    Vec2 _mouse{0.f};
    bool _buttons[Input::kMouseButtons] = {false, false, false};
    // SDL's finger ids are 64-bit and arbitrary; the engine's are small and reused, like a phone's.
    std::map<int64_t, int> _fingers;
    std::map<int, Vec2> _fingerPositions;
};

} // namespace engine
