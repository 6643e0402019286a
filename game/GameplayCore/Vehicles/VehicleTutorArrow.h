#pragma once
#include "GameplayCore/Vehicles/VehicleModule.h"

namespace GameplayCore {

class VehicleTutorArrowRefs;

// Shows the vehicle's arrow on the first level until the vehicle is destroyed.
class VehicleTutorArrow : public VehicleModule {
public:
    explicit VehicleTutorArrow(Vehicle& owner) : VehicleModule(owner) {}

    void Init() override;
    VehicleModuleType GetVehicleModuleType() const override { return VehicleModuleType::Permanent; }

private:
    VehicleTutorArrowRefs* _refs = nullptr;
};

} // namespace GameplayCore
