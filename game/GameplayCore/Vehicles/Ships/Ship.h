#pragma once
#include "GameplayCore/Vehicles/Vehicle.h"

namespace Configs {
struct ShipConfig;
}

namespace GameplayCore {

// A surface ship: health and wave motion always, guns where its turrets are set up, and movement and
// a death sequence when its optional modules name them.
class Ship : public Vehicle {
public:
    // The visible hull, which the waves move.
    engine::Transform* body = nullptr;

    void Init() override;
    void RegisterModules() override;
    void InitOptionalModules() override;

    engine::Transform* Body() const override { return body; }
    const Configs::ShipConfig* GetShipConfig() const;
};

} // namespace GameplayCore
