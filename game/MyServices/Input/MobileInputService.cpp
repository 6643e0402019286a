/*
 * Answers the pointer questions from the phase of touch 0 alone, so at most one of clicked, held
 * and released is true at a time. With no touch or no running engine all three are false and the
 * position is (0, 0).
 */
#include "MyServices/Input/MobileInputService.h"

#include "engine/input/Input.h"

namespace MyServices {

const engine::Touch* MobileInputService::FirstTouch() {
    const engine::Input* input = CurrentInput();
    return input && input->TouchCount() > 0 ? &input->GetTouch(0) : nullptr;
}

bool MobileInputService::WasClicked() const {
    const engine::Touch* touch = FirstTouch();
    return touch && touch->phase == engine::TouchPhase::Began;
}

bool MobileInputService::IsHold() const {
    const engine::Touch* touch = FirstTouch();
    return touch &&
           (touch->phase == engine::TouchPhase::Stationary || touch->phase == engine::TouchPhase::Moved);
}

bool MobileInputService::WasReleased() const {
    // A cancelled touch (the system took the finger away) is neither held nor released.
    const engine::Touch* touch = FirstTouch();
    return touch && touch->phase == engine::TouchPhase::Ended;
}

engine::Vec2 MobileInputService::GetInputPos() const {
    // A touch in its Ended phase still has a position, so the place of a release can be read.
    const engine::Touch* touch = FirstTouch();
    return touch ? touch->position : engine::Vec2(0.f);
}

} // namespace MyServices
