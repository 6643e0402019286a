#include "GameplayCore/Ammo/EffectSpawner.h"

#include "Infrastructure/AllServices.h"
#include "MyServices/Audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace GameplayCore {

engine::GameObject* EffectSpawner::Spawn(engine::Engine& engine, const std::string& templateName,
                                         engine::Vec3 position, engine::Quat rotation, float lifetime) {
    if (templateName.empty())
        return nullptr;
    engine::GameObject* effect = engine.Instantiate(templateName, position, rotation);
    if (!effect)
        return nullptr;
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>())
        particles->Play();
    else
        for (auto* child : effect->GetComponentsInChildren<engine::ParticleSystem>())
            child->Play(false);
    auto* audio = Infrastructure::AllServices::Container().Single<MyServices::AudioService>();
    for (auto* source : effect->GetComponentsInChildren<engine::AudioSource>()) {
        if (audio)
            audio->CheckMute(MyServices::SoundType::SFX, source);
        source->Play();
    }
    engine.Destroy(effect, lifetime);
    return effect;
}

} // namespace GameplayCore
