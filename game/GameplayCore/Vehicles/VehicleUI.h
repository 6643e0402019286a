#pragma once
#include "GameplayCore/Vehicles/VehicleModule.h"

namespace GameplayCore {

class VehicleCanvas;

// Keeps the vehicle's floating canvas in step with its health.
class VehicleUI : public VehicleModule {
public:
    explicit VehicleUI(Vehicle& owner);

    void Init() override;
    VehicleModuleType GetVehicleModuleType() const override { return VehicleModuleType::Permanent; }
    void UpdateUI();

private:
    VehicleCanvas* _vehicleCanvas = nullptr;
};

} // namespace GameplayCore
