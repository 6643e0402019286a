#pragma once
#include "MyServices/Input/InputService.h"

namespace MyServices {

// The desktop build: the left mouse button stands in for the finger.
class StandaloneInputService : public InputService {
public:
    bool WasClicked() const override;
    bool IsHold() const override;
    bool WasReleased() const override;
    // The pointer only counts while the button is held; otherwise (0, 0), as with no finger down.
    engine::Vec2 GetInputPos() const override;

    bool IsFireButtonDown() const { return WasClicked(); }
    bool IsFireButtonHold() const { return IsHold(); }
    bool IsFireButtonUp() const { return WasReleased(); }

private:
    static constexpr int kLeftButton = 0;
};

} // namespace MyServices
