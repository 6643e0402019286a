#pragma once
#include "MyServices/Input/InputService.h"

namespace engine {
struct Touch;
}

namespace MyServices {

// Phones: only the first finger steers; a second finger on the screen changes nothing.
class MobileInputService : public InputService {
public:
    bool WasClicked() const override;
    bool IsHold() const override;
    bool WasReleased() const override;
    engine::Vec2 GetInputPos() const override;

private:
    // The first finger of this frame, or null without touches.
    static const engine::Touch* FirstTouch();
};

} // namespace MyServices
