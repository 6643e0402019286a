#pragma once
#include "engine/json/Issue.h"

#include <vector>

namespace Configs {

struct MainGameConfig;

// The rules a configuration must keep beyond its shape: values the game divides by or loops on,
// lists it indexes, and kinds that must match their types. Every problem names the path of the bad
// value. Assumes the asset references are already bound.
class MainGameConfigValidator {
public:
    static std::vector<engine::json::Issue> Validate(const MainGameConfig& config);
};

} // namespace Configs
