#pragma once
#include "engine/json/Issue.h"

#include <vector>

namespace Configs {

struct MainGameConfig;

// The vehicle tuning values the game divides by or loops on (the vehicle classes among the destroyable
// objects, and vehiclesPackConfig); each problem names the path of the bad value.
class VehiclesPackConfigValidator {
public:
    static std::vector<engine::json::Issue> Validate(const MainGameConfig& config);
};

} // namespace Configs
