#pragma once
#include "GameplayCore/Ammo/BaseAmmo.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
} // namespace engine

namespace GameplayCore {

// Flies along its own forward axis, turns towards its target point (asked again every frame) and
// speeds up by the shot's acceleration.
class TargetedAmmo : public BaseAmmo {
public:
    // Optional: a smoke trail, and a line from the ammunition to its target.
    engine::ParticleSystem* trail = nullptr;
    engine::LineRenderer* lineRenderer = nullptr;

    void Init(const Configs::AmmoConfig* newAmmoConfig) override;
    engine::Routine AfterDeathRoutine() override;
    void Update() override;

    float CurrentSpeed() const { return _currSpeedAmount; }

protected:
    // One frame of flight; the mine adds its swing.
    virtual void Step(float deltaTime);
    virtual float GetAccelerationModifier() const;

private:
    float _currSpeedAmount = 0.f;
};

} // namespace GameplayCore
