#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class SmoothPath;
class Transform;
} // namespace engine

namespace Configs {
struct ShipMovementConfig;
}

namespace GameplayCore {

// What a moving vehicle of a level sails along, set per vehicle by the scene.
class ShipMovementRefs : public engine::Component {
public:
    const Configs::ShipMovementConfig* shipMovementConfig = nullptr;
    engine::SmoothPath* path = nullptr;
    // Ray origins; each ray points along its transform's forward direction.
    std::vector<engine::Transform*> obstacleCheckPoints;
    // Per-vehicle overrides; 0 takes the configuration's value.
    float acceleration = 0.f;
    float deacceleration = 0.f;
};

} // namespace GameplayCore
