#pragma once
#include "GameplayCore/Vehicles/Air/AirVehicle.h"

namespace Configs {
struct PlaneConfig;
}

namespace GameplayCore {

// A parked plane (on an airfield or a carrier's deck).
class Plane : public AirVehicle {
public:
    const Configs::PlaneConfig* GetPlaneConfig() const;

protected:
    float BlendDuration() const override { return 1.f; }
};

} // namespace GameplayCore
