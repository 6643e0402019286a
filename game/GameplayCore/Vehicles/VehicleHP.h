#pragma once
#include "GameplayCore/Vehicles/VehicleModule.h"
#include "engine/events/Event.h"

namespace GameplayCore {

// A vehicle's health. Health is not clamped: an overkill shows as negative health.
class VehicleHP : public VehicleModule {
public:
    explicit VehicleHP(Vehicle& owner) : VehicleModule(owner) {}

    void Init() override;
    VehicleModuleType GetVehicleModuleType() const override { return VehicleModuleType::Permanent; }
    virtual void TakeDamage(float amount);

    float HpProgress() const { return _initHp != 0.f ? _currHp / _initHp : 0.f; }
    float CurrHp() const { return _currHp; }
    float InitHp() const { return _initHp; }

    // Raised once per accepted hit with its amount, after Die on the killing hit.
    engine::Event<float> damageTaken;

protected:
    void ApplyDamage(float amount);

private:
    float _initHp = 0.f;
    float _currHp = 0.f;
};

} // namespace GameplayCore
