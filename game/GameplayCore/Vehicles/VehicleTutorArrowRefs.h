#pragma once
#include "engine/core/Component.h"

namespace GameplayCore {

// The arrow that points at a vehicle on the very first level.
class VehicleTutorArrowRefs : public engine::Component {
public:
    engine::GameObject* arrow = nullptr;
};

} // namespace GameplayCore
