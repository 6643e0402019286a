#pragma once
#include "GameplayCore/Vehicles/VehicleModule.h"
#include "engine/async/Routine.h"

namespace GameplayCore {

class SubmarineSinkingRefs;

// A submarine's dive-and-surface cycle. It is safe from harm from the moment it starts to dive until
// a little after it starts to rise.
class SubmarineSinking : public VehicleModule {
public:
    explicit SubmarineSinking(Vehicle& owner);

    void Init() override;
    VehicleModuleType GetVehicleModuleType() const override { return VehicleModuleType::Submarine_Sinking; }
    bool IsUnderWater() const { return _isUnderWater; }
    double NextChangeTime() const { return _timerCounter; }

private:
    void Update();
    void ResetTimer();
    engine::Routine Sink();
    engine::Routine Rise();

    SubmarineSinkingRefs* _sinkingRefs = nullptr;
    bool _isUnderWater = false;
    double _timerCounter = 0.0;
    float _initYPos = 0.f;
};

} // namespace GameplayCore
