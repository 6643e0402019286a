#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace UI {

// A decoration that spins about an axis of its own frame while its object is active: a shine behind a
// prize, a radar dish.
class RotatingObject : public engine::Component {
public:
    // Degrees per second.
    float speed = 90.f;
    engine::Vec3 axis{0.f, 0.f, 1.f};
    // Menus keep turning while the game clock is stopped.
    bool useUnscaledTime = false;

    void Update() override;
};

} // namespace UI
