#pragma once
#include "GameplayCore/Ammo/TargetedAmmo.h"

#include <vector>

namespace engine {
class TrailRenderer;
}

namespace GameplayCore {

// A dropped mine: flies like a targeted ammunition while its model swings (dying away over the swing
// time) and spins about the direction of flight.
class Mine : public TargetedAmmo {
public:
    engine::Transform* swingingBody = nullptr;
    engine::Transform* rotatingBody = nullptr;
    std::vector<engine::TrailRenderer*> trails;

    void Init(const Configs::AmmoConfig* newAmmoConfig) override;
    engine::Routine AfterDeathRoutine() override;

    float SwingingDuration() const { return _currSwingingDur; }
    float SwingingStartAngle() const { return _currSwingingStartAngle; }
    float RotatingSpeed() const { return _currRotatingSpeed; }

protected:
    void Step(float deltaTime) override;

private:
    float _currSwingingDur = 0.f;
    float _currRotatingSpeed = 0.f;
    float _currSwingingStartFrequency = 0.f;
    float _currSwingingStartAngle = 0.f;
    float _timeCounter = 0.f;
};

} // namespace GameplayCore
