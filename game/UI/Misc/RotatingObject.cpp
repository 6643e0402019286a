/*
 * Turns the object each frame by speed times the chosen frame time: 90 over 0.02 s is 1.8 degrees.
 */
#include "UI/Misc/RotatingObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace UI {

void RotatingObject::Update() {
    const auto& time = engine().time();
    const float delta = useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    // A zero axis gives no direction to turn about.
    if (speed == 0.f || axis == engine::Vec3(0.f))
        return;
    transform().Rotate(axis, speed * delta, engine::Space::Self);
}

} // namespace UI
