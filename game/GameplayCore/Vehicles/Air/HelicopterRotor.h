#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace GameplayCore {

// Turns a rotor about its local axis; a dead helicopter's rotor winds down to a stop.
class HelicopterRotor : public engine::Component {
public:
    engine::Vec3 axis{0.f, 1.f, 0.f};
    // Degrees per second.
    float speed = 900.f;
    // Seconds to wind down.
    float spinDownTime = 1.2f;

    void Update() override;
    void SpinDown() { _spinningDown = true; }
    float CurrentSpeed() const { return _current < 0.f ? speed : _current; }

private:
    float _current = -1.f;
    bool _spinningDown = false;
};

} // namespace GameplayCore
