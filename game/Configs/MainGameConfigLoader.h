#pragma once
#include "Configs/MainGameConfig.h"

#include <memory>
#include <string>
#include <string_view>

namespace Configs {

// Turns configuration text into a bound, validated tree, or stops with a ConfigurationError.
class MainGameConfigLoader {
public:
    // Reads `text` strictly (every field present, types and enumeration values checked), binds the
    // asset references and applies the validation rules. `fileName` names the source in messages.
    // Unknown keys are logged as warnings. Throws ConfigurationError.
    static std::unique_ptr<MainGameConfig> Parse(std::string_view text, const std::string& fileName);
    // Loads the built-in resource `resourceName` ("MainGameConfig") through engine::Resources.
    static std::unique_ptr<MainGameConfig> LoadResource(const std::string& resourceName);
    // Binds references and validates a tree built in code (tests, tools); throws like Parse.
    static void Prepare(MainGameConfig& config, const std::string& sourceName);
};

} // namespace Configs
