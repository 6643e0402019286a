/*
 * Creates a copy of an effect template, adapts it to the player's settings and then starts it.
 * Flash dimming and the mute check both come before the matching Play call, so nothing starts at
 * the wrong brightness or volume. Either service may be absent: the effect then plays undimmed, or
 * its sounds start without a mute check.
 */
#include "GameplayCore/Ammo/EffectSpawner.h"

#include "Infrastructure/AllServices.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/Settings/PlayerSettingsService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace GameplayCore {
namespace effect_spawner {

// Dims the bright bursts of an effect (its parts named "...Flash") for players who asked for softer
// flashes; fire, smoke and debris stay as they are so a hit still reads as a hit.
void SoftenFlashes(engine::GameObject& effect, float scale) {
    for (auto* particles : effect.GetComponentsInChildren<engine::ParticleSystem>()) {
        if (particles->gameObject().name.find("Flash") == std::string::npos)
            continue;
        // Both alphas are scaled separately and the colours keep their hue: a scale of 0.5 takes
        // an alpha of 0.8 to 0.4.
        particles->main.startColor.a *= scale;
        particles->colorOverLifetime.start.a *= scale;
    }
}

} // namespace effect_spawner

engine::GameObject* EffectSpawner::Spawn(engine::Engine& engine, const std::string& templateName,
                                         engine::Vec3 position, engine::Quat rotation, float lifetime) {
    if (templateName.empty())
        return nullptr;
    engine::GameObject* effect = engine.Instantiate(templateName, position, rotation);
    if (!effect)
        return nullptr;
    auto& services = Infrastructure::AllServices::Container();
    if (auto* settings = services.Single<MyServices::PlayerSettingsService>();
        settings && settings->ReduceFlashes())
        effect_spawner::SoftenFlashes(*effect, settings->FlashScale());
    // A particle system on the root is started by itself; without one, each system found below it
    // is started individually.
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>())
        particles->Play();
    else
        for (auto* child : effect->GetComponentsInChildren<engine::ParticleSystem>())
            child->Play(false);
    auto* audio = services.Single<MyServices::AudioService>();
    for (auto* source : effect->GetComponentsInChildren<engine::AudioSource>()) {
        if (audio)
            audio->CheckMute(MyServices::SoundType::SFX, source);
        source->Play();
    }
    // Removal is already scheduled when the pointer is returned, so a caller must not hold on to
    // it beyond the lifetime. An empty name or a failed instantiation gives null instead.
    engine.Destroy(effect, lifetime);
    return effect;
}

} // namespace GameplayCore
