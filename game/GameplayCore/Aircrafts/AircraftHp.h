#pragma once
#include "GameplayCore/Aircrafts/AircraftModule.h"
#include "engine/events/Event.h"

namespace GameplayCore {

// The aircraft's health, full at the Armor upgrade's value.
class AircraftHp : public AircraftModule {
public:
    explicit AircraftHp(Aircraft* aircraft) : AircraftModule(aircraft) {}

    // Every hit with its amount, the killing one included.
    engine::Event<float> onDamageTaken;

    // Full health; also what a revive runs.
    void Init() override;
    void TakeDamage(float amount);

    float HpProgress() const { return _initHp > 0.f ? _currHp / _initHp : 0.f; }
    float CurrentHp() const { return _currHp; }
    float InitHp() const { return _initHp; }

private:
    float _initHp = 0.f;
    float _currHp = 0.f;
};

} // namespace GameplayCore
