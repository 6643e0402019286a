/*
 * Ends a shot in one of two ways, a fuse that runs out or a contact that can set it off. Both take
 * the same two steps: ExplosionHelper hands out damage and push, then Explode shows the effects
 * and starts the routine that hides the model. The shared wasExploded flag lets whichever comes
 * first shut out the other. Init must come before SetData, because the fuse starts only if the
 * configuration is already there.
 */
#include "GameplayCore/Ammo/BaseAmmo.h"

#include "Configs/AmmoConfig.h"
#include "GameplayCore/Ammo/EffectSpawner.h"
#include "GameplayCore/Ammo/ExplosionHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace GameplayCore {
namespace {

// The explosion effect stays long enough for its smoke to clear.
constexpr float kExplosionLifetime = 10.f;
// Below this height an explosion throws up water as well.
constexpr float kSplashHeight = 0.6f;
constexpr float kSplashLifetime = 4.f;
constexpr const char* kSplashTemplate = "WaterSplash";

} // namespace

void BaseAmmo::Init(const Configs::AmmoConfig* newAmmoConfig) {
    ammoConfig = newAmmoConfig;
}

void BaseAmmo::SetData(std::shared_ptr<GameplayCore::AmmoData> dataToSet) {
    if (!dataToSet)
        return;
    ammoData = std::move(dataToSet);
    OnDataSet(ammoData);
    if (ammoConfig && ammoConfig->autoDestroyTime > 0.f)
        engine::StartCoroutine(*this, FuseRoutine());
}

engine::Routine BaseAmmo::FuseRoutine() {
    float timer = ammoConfig->autoDestroyTime;
    while (timer > 0.f) {
        co_await engine::NextFrame{};
        timer -= engine().time().deltaTime;
    }
    // The round may have hit something while the fuse was running, and its object can outlive that
    // hit.
    if (wasExploded)
        co_return;
    engine::Log::Info("Destroyed automatically");
    ExplosionHelper::OnAmmoImpact(nullptr, transform().Position(), this, true);
    Explode();
}

void BaseAmmo::OnTriggerEnter(engine::Collider& other) {
    if (wasExploded || !ExplosionHelper::CanDetonate(other))
        return;
    const engine::Vec3 impactPoint = other.ClosestPointOnBounds(transform().Position());
    ExplosionHelper::OnAmmoImpact(&other, impactPoint, this, true);
    Explode();
}

void BaseAmmo::Explode() {
    const engine::Vec3 position = transform().Position();
    if (ammoConfig)
        EffectSpawner::Spawn(engine(), ammoConfig->explosionPrefab, position,
                             engine::Quat(1.f, 0.f, 0.f, 0.f), kExplosionLifetime);
    // The splash is placed on height 0 under the explosion: one at height 0.5 splashes, one at 0.7
    // does not.
    if (position.y <= kSplashHeight && engine().HasTemplate(kSplashTemplate))
        EffectSpawner::Spawn(engine(), kSplashTemplate, engine::Vec3(position.x, 0.f, position.z),
                             engine::Quat(1.f, 0.f, 0.f, 0.f), kSplashLifetime);
    engine::StartCoroutine(*this, AfterDeathRoutine());
    wasExploded = true;
}

engine::Routine BaseAmmo::AfterDeathRoutine() {
    for (engine::MeshRenderer* renderer : meshRenderers)
        if (renderer)
            renderer->SetEnabled(false);
    // Overrides that await this routine go on one frame after the renderers are hidden.
    co_await engine::NextFrame{};
}

} // namespace GameplayCore
