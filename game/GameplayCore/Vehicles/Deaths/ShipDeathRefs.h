#pragma once
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class Transform;
} // namespace engine

namespace GameplayCore {

// What a ship's death plays: the first explosions, the fires along the hull (from one end to the
// other), the flying debris and the hull's "Destroy" animation.
class ShipDeathRefs : public engine::Component {
public:
    // The object whose animator has the "Destroy" trigger.
    engine::GameObject* bodyAnimator = nullptr;
    std::vector<engine::ParticleSystem*> afterDeathFires;
    std::vector<engine::ParticleSystem*> onDeathExplosions;
    // Template of one piece of debris (with a rigid body).
    std::string onDeathExplosionParticlePrefab;
    engine::Transform* onDeathExplosionPoint = nullptr;
};

class ShipDeathDefaultRefs : public ShipDeathRefs {};
class ShipDeathAllAtOnceRefs : public ShipDeathRefs {};

} // namespace GameplayCore
