/*
 * Maps the left mouse button's down, held and up states to the pointer questions, reading the
 * engine's input on each call.
 */
#include "MyServices/Input/StandaloneInputService.h"

#include "engine/input/Input.h"

namespace MyServices {

bool StandaloneInputService::WasClicked() const {
    const engine::Input* input = CurrentInput();
    return input && input->GetMouseButtonDown(kLeftButton);
}

bool StandaloneInputService::IsHold() const {
    const engine::Input* input = CurrentInput();
    return input && input->GetMouseButton(kLeftButton);
}

bool StandaloneInputService::WasReleased() const {
    const engine::Input* input = CurrentInput();
    return input && input->GetMouseButtonUp(kLeftButton);
}

engine::Vec2 StandaloneInputService::GetInputPos() const {
    const engine::Input* input = CurrentInput();
    // The condition covers the whole && expression, so a null input also takes the (0, 0) branch.
    return input && input->GetMouseButton(kLeftButton) ? input->MousePosition() : engine::Vec2(0.f);
}

} // namespace MyServices
