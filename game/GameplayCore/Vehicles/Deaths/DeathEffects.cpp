/*
 * Holds the steps that ship and aircraft deaths are built from; it keeps no state, and the callers
 * decide order and timing. Particle lists play at once, while the debris shower is a coroutine and
 * the burnt look a set of tweens, so both go on after the call that started them returns.
 */
#include "GameplayCore/Vehicles/Deaths/DeathEffects.h"

#include "GameplayCore/Vehicles/Deaths/ShipDeathRefs.h"
#include "engine/animation/ModelAnimator.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace GameplayCore {

// The template name is taken by value because the coroutine still reads it after its pauses, when
// the caller's string may be gone; the engine is held by reference and must outlive the shower.
engine::Routine DeathEffects::DebrisShower(engine::Engine& engine, std::string debrisTemplate,
                                           engine::Vec3 origin) {
    auto& random = engine::Random::Shared();
    const int count = random.Range(5, 10);
    const engine::Quat rotation = engine::QuatFromEuler(engine::Vec3(90.f, 0.f, 0.f));
    for (int i = 0; i < count; ++i) {
        const float speed = static_cast<float>(random.Range(14, 18));
        engine::Vec3 direction = random.InsideUnitSphere();
        // The random height is replaced before normalising, so each piece flies upwards. A
        // direction of (0.6, 0.8, 0) at speed 15 starts with 9 sideways and 12 up.
        direction.y = random.Range(0.5f, 1.f);
        const float length = glm::length(direction);
        direction = length > 0.00001f ? direction / length : engine::Vec3(0.f);
        if (engine::GameObject* piece = engine.Instantiate(debrisTemplate, origin, rotation))
            if (auto* rb = piece->GetComponent<engine::Rigidbody>())
                rb->AddForce(direction * speed, engine::ForceMode::VelocityChange);
        co_await engine::WaitForSeconds{random.Range(0.f, 0.1f)};
    }
}

void DeathEffects::StartDebris(engine::GameObject& owner, const ShipDeathRefs& refs) {
    if (!refs.onDeathExplosionPoint || refs.onDeathExplosionParticlePrefab.empty())
        return;
    engine::StartCoroutine(owner, DebrisShower(owner.engine(), refs.onDeathExplosionParticlePrefab,
                                               refs.onDeathExplosionPoint->Position()));
}

void DeathEffects::SetDestroyTrigger(engine::ModelAnimator* animator) {
    if (animator)
        animator->SetTrigger(kDestroyTrigger);
}

void DeathEffects::PlayAll(const std::vector<engine::ParticleSystem*>& effects) {
    for (engine::ParticleSystem* effect : effects)
        if (effect)
            effect->Play(true);
}

void DeathEffects::BlendToDestroyed(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers,
                                    float duration) {
    const int id = engine::Material::PropertyToID(kBlendAmount);
    for (const engine::Ref<engine::MeshRenderer>& ref : renderers) {
        engine::MeshRenderer* renderer = ref.Get();
        if (!renderer)
            continue;
        // The lambdas copy the reference, not the raw pointer, as the renderer may be destroyed
        // during the tween. The getter then answers 1, the end value, and the setter does nothing.
        engine::Tweens::To([ref, id] { return ref ? ref->material().GetFloat(id) : 1.f; },
                           [ref, id](float value) {
                               if (ref)
                                   ref->material().SetFloat(id, value);
                           },
                           1.f, duration)
            .SetTarget(renderer);
    }
}

} // namespace GameplayCore
