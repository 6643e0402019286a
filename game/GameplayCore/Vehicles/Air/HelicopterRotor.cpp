/*
 * Turns the rotor each frame by speed times frame time, lowering the speed once SpinDown was
 * called.
 */
#include "GameplayCore/Vehicles/Air/HelicopterRotor.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace GameplayCore {

void HelicopterRotor::Update() {
    const float dt = engine().time().deltaTime;
    float current = CurrentSpeed();
    // With speed 900 and spinDownTime 1.2 the rotor loses 750 per second.
    if (_spinningDown && spinDownTime > 0.f)
        current = std::max(0.f, current - speed / spinDownTime * dt);
    else if (_spinningDown)
        current = 0.f;
    _current = current;
    transform().localRotation =
        transform().localRotation * glm::angleAxis(glm::radians(current * dt), glm::normalize(axis));
}

} // namespace GameplayCore
