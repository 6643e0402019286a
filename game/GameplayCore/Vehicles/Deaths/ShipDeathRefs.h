#pragma once
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class ModelAnimator;
class ParticleSystem;
class Transform;
} // namespace engine

namespace GameplayCore {

// What a ship's death plays: the first explosions, the fires along the hull (from one end to the
// other), the flying debris and the hull's "Destroy" animation.
class ShipDeathRefs : public engine::Component {
public:
    // The hull's animator, with the trigger "Destroy".
    engine::ModelAnimator* bodyAnimator = nullptr;
    std::vector<engine::ParticleSystem*> afterDeathFires;
    std::vector<engine::ParticleSystem*> onDeathExplosions;
    // Template of one piece of debris (with a rigid body).
    std::string onDeathExplosionParticlePrefab;
    engine::Transform* onDeathExplosionPoint = nullptr;
};

class ShipDeathDefaultRefs : public ShipDeathRefs {};
class ShipDeathAllAtOnceRefs : public ShipDeathRefs {};

} // namespace GameplayCore
