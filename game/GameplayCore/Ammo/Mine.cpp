/*
 * Adds a fading swing and a steady spin to the flight of a targeted round. Init draws the swing
 * and spin values once per mine, and Step then applies them to two separate parts of the model
 * after the base class has moved and turned the whole object.
 */
#include "GameplayCore/Ammo/Mine.h"

#include "Configs/AmmoConfig.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/render/TrailRenderer.h"

#include <cmath>
#include <numbers>

namespace GameplayCore {
namespace {

float Draw(engine::Vec2 bounds) {
    return engine::Random::Shared().Range(bounds.x, bounds.y);
}

} // namespace

void Mine::Init(const Configs::AmmoConfig* newAmmoConfig) {
    TargetedAmmo::Init(newAmmoConfig);
    // A null configuration or one of another type leaves the swing and spin values at zero, so the
    // mine flies without either motion.
    const auto* mine = dynamic_cast<const Configs::MineConfig*>(newAmmoConfig);
    if (!mine)
        return;
    _currSwingingDur = Draw(mine->swingingDurationBounds);
    _currSwingingStartFrequency = Draw(mine->startSwingFrequencyBounds);
    _currSwingingStartAngle = Draw(mine->startSwingAngleBounds);
    const float sign = engine::Random::Shared().Value() < 0.5f ? 1.f : -1.f;
    _currRotatingSpeed = sign * Draw(mine->rotatingSpeedBounds);
}

void Mine::Step(float deltaTime) {
    TargetedAmmo::Step(deltaTime);
    if (wasExploded)
        return;
    if (swingingBody && _timeCounter <= _currSwingingDur) {
        // The swing shrinks linearly: with a start angle of 30 and a duration of 2, its reach
        // after 0.5 seconds is 22.5. A duration of 0 counts as fully faded, which also avoids the
        // division.
        const float fade = _currSwingingDur > 0.f ? engine::Clamp01(_timeCounter / _currSwingingDur) : 1.f;
        const float clock = static_cast<float>(engine().time().time);
        // The sine runs on the engine clock, not on the mine's age, so the phase at launch depends
        // on the moment of launch. A frequency of 2 gives one full swing per second.
        const float angle = engine::Lerp(_currSwingingStartAngle, 0.f, fade) *
                            std::sin(clock * std::numbers::pi_v<float> * _currSwingingStartFrequency);
        // The swinging part of a mine template only ever turns about its own x axis.
        swingingBody->SetLocalEulerAngles(engine::Vec3(angle, 0.f, 0.f));
        _timeCounter += deltaTime;
    }
    if (rotatingBody) {
        const engine::Quat spin =
            glm::angleAxis(glm::radians(_currRotatingSpeed * deltaTime), transform().Forward());
        // Multiplying from the left turns the body about the flight direction, whatever its
        // present rotation. At 90 degrees per second, a frame of 0.02 seconds adds 1.8 degrees.
        rotatingBody->SetRotation(spin * rotatingBody->Rotation());
    }
}

engine::Routine Mine::AfterDeathRoutine() {
    // The trails stop laying points in the frame the mine goes; the base routine removes it.
    auto self = engine::Ref<Mine>(this);
    co_await TargetedAmmo::AfterDeathRoutine();
    if (self)
        for (engine::TrailRenderer* trail : trails)
            if (trail)
                trail->emitting = false;
}

} // namespace GameplayCore
