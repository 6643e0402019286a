#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

// A light source. Directional and spot lights shine along the transform's forward axis.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Colors::White;
    float intensity = 1.f;
    float range = 10.f;     // point and spot lights, world units
    float spotAngle = 30.f; // full cone angle, degrees
    bool castShadows = false;

    Vec3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
