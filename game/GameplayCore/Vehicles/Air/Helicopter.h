#pragma once
#include "GameplayCore/Vehicles/Air/AirVehicle.h"

namespace Configs {
struct HelicopterConfig;
}

namespace GameplayCore {

class HelicopterRotor;

// A hovering helicopter. When it dies its rotors stop and it drops into the sea.
class Helicopter : public AirVehicle {
public:
    // Height the wreck falls to (the sea), and how long the fall takes.
    float fallHeight = 0.f;
    float fallDuration = 1.6f;

    const Configs::HelicopterConfig* GetHelicopterConfig() const;

protected:
    float BlendDuration() const override { return 0.5f; }
    void OnDeathStarted() override;
};

} // namespace GameplayCore
