#include "GameplayCore/Ammo/TargetedAmmo.h"

#include "Configs/AmmoConfig.h"
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace GameplayCore {

void TargetedAmmo::Init(const Configs::AmmoConfig* newAmmoConfig) {
    BaseAmmo::Init(newAmmoConfig);
    _currSpeedAmount = newAmmoConfig ? newAmmoConfig->initSpeed : 0.f;
}

float TargetedAmmo::GetAccelerationModifier() const {
    return ammoData ? ammoData->acceleration : 0.f;
}

void TargetedAmmo::Update() {
    if (wasExploded || !ammoData)
        return;
    Step(engine().time().deltaTime);
}

void TargetedAmmo::Step(float deltaTime) {
    engine::Transform& t = transform();
    const engine::Vec3 target = ammoData->TargetPosition();

    t.SetPosition(t.Position() + t.Forward() * (_currSpeedAmount * deltaTime));
    if (lineRenderer) {
        lineRenderer->SetPositionCount(2);
        lineRenderer->SetPosition(0, t.Position());
        lineRenderer->SetPosition(1, target);
    }

    const auto* targeted = dynamic_cast<const Configs::TargetedAmmoConfig*>(ammoConfig);
    const engine::Vec3 toTarget = target - t.Position();
    const float distance = glm::length(toTarget);
    if (distance > 0.00001f) {
        const float turningSpeed = targeted ? targeted->turningSpeed : 0.f;
        const engine::Quat look = engine::QuatLookRotation(toTarget / distance);
        t.SetRotation(glm::slerp(t.Rotation(), look, std::clamp(turningSpeed * deltaTime, 0.f, 1.f)));
    }

    const float acceleration = GetAccelerationModifier();
    if (acceleration >= 0.f) {
        _currSpeedAmount += acceleration * deltaTime;
        return;
    }
    // A target closer than the shot covers at its launch speed in the flight time asks it to slow down,
    // and the closer it is, the harder. Slowing on through zero would fly the shot backwards, away from
    // the point it steers at, until its fuse: an aircraft right above a helicopter could never hit it.
    // So a slowing shot keeps its minimum speed and comes round again.
    const float floor = std::min(_currSpeedAmount, std::max(targeted ? targeted->minSpeed : 0.f, 0.f));
    _currSpeedAmount = std::max(_currSpeedAmount + acceleration * deltaTime, floor);
}

engine::Routine TargetedAmmo::AfterDeathRoutine() {
    co_await BaseAmmo::AfterDeathRoutine();
    if (lineRenderer)
        lineRenderer->SetEnabled(false);
    if (trail)
        trail->Stop(true);
    co_await engine::WaitForSeconds{destroyAfterHitDelay};
    engine().Destroy(&gameObject());
}

} // namespace GameplayCore
