#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Material;
}

namespace GameplayCore {

// The sea surface of a level: its texture scrolls at a speed drawn once per level, and its box collider
// bounds where the aircraft may fly.
class WaterPlane : public engine::Component {
public:
    // Lower and upper bound of the scroll speed (texture widths per second).
    engine::Vec2 offsetSpeed{0.01f, 0.03f};

    void Awake() override;
    void Update() override;

    float ScrollSpeed() const { return _offset; }

private:
    engine::Material* _material = nullptr;
    float _offset = 0.f;
};

} // namespace GameplayCore
