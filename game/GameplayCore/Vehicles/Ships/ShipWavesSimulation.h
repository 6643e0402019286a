#pragma once
#include "GameplayCore/Vehicles/VehicleModule.h"

namespace engine {
class Transform;
}

namespace GameplayCore {

class Ship;

// Bobs, pitches and rolls a ship's visible hull on the waves, each ship with its own rhythm. It needs
// no Init: the constructor sets it going.
class ShipWavesSimulation : public VehicleModule {
public:
    explicit ShipWavesSimulation(Ship& ship);

    VehicleModuleType GetVehicleModuleType() const override { return VehicleModuleType::Permanent; }

    float SwayAmount() const { return _swayAmount; }
    float InitY() const { return _initY; }

private:
    void Update();

    engine::Transform* _affectedTransform = nullptr;
    float _swaySpeed = 0.f;
    float _swayAmount = 0.f;
    float _maxRollAngle = 0.f;
    float _maxPitchAngle = 0.f;
    float _rollSpeed = 0.f;
    float _pitchSpeed = 0.f;
    float _waveOffset = 0.f;
    float _pitchOffset = 0.f;
    float _rollOffset = 0.f;
    float _initY = 0.f;
};

} // namespace GameplayCore
