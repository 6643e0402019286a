#pragma once
#include "engine/async/Routine.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class MeshRenderer;
class ModelAnimator;
class ParticleSystem;
} // namespace engine

namespace GameplayCore {

class ShipDeathRefs;

// The pieces every death sequence shares.
struct DeathEffects {
    static constexpr const char* kBlendAmount = "_BlendAmount";
    static constexpr const char* kDestroyTrigger = "Destroy";

    // 5 to 9 pieces of debris thrown upwards at 14 to 17 m/s, a short random pause between them.
    static engine::Routine DebrisShower(engine::Engine& engine, std::string debrisTemplate,
                                        engine::Vec3 origin);
    static void PlayAll(const std::vector<engine::ParticleSystem*>& effects);
    // Fades each renderer's own copy of its material to the destroyed look over `duration` seconds.
    static void BlendToDestroyed(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
                                 float duration);
    // The hull's "Destroy" animation.
    static void SetDestroyTrigger(engine::ModelAnimator* animator);
    // Starts the shower from the refs' spawn point (nothing without one).
    static void StartDebris(engine::GameObject& owner, const ShipDeathRefs& refs);
};

} // namespace GameplayCore
