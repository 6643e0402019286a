#pragma once
#include "GameplayCore/Vehicles/Vehicle.h"

namespace GameplayCore {

// A submarine: immune while submerged, always sinks with the default death, and may sail a path and
// dive and surface in a cycle.
class Submarine : public Vehicle {
public:
    void Init() override;
    void RegisterModules() override;
    void InitOptionalModules() override;
};

} // namespace GameplayCore
