#include "engine/input/sdl/SdlInput.h"

#include <SDL.h>

namespace engine {
namespace {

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

void SdlInput::SetWindowSize(Vec2 points, Vec2 pixels) {
    _points = glm::max(points, Vec2(1.f));
    _pixels = glm::max(pixels, Vec2(1.f));
}

Vec2 SdlInput::ToScreen(float x, float y) const {
    const Vec2 scale = _pixels / _points;
    return Vec2(x * scale.x, _pixels.y - y * scale.y);
}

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
    case SDL_TEXTINPUT:
        _pending.push_back(InputEvent::Typed(event.text.text));
        return true;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_BACKSPACE) {
            _pending.push_back(InputEvent::Typed("\b"));
            return true;
        }
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            _pending.push_back(InputEvent::Typed("\n"));
            return true;
        }
        return false;
    default:
        return false;
    }
}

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
}

void SdlInput::Poll(Input& input) {
    for (InputEvent& e : _pending)
        input.Push(std::move(e));
    _pending.clear();
}

} // namespace engine
