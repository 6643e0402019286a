/*
 * Takes the configuration from a named resource to a bound and validated tree. LoadResource
 * fetches the text, Parse reads it into a new tree, and Prepare binds the references and applies
 * the validation rules. Each stage runs only if the one before it succeeded, and a failure leaves
 * as a ConfigurationError listing the problems found at that stage.
 */
#include "Configs/MainGameConfigLoader.h"

#include "Configs/ConfigurationError.h"
#include "Configs/MainGameConfigValidator.h"
#include "engine/core/Log.h"
#include "engine/json/Archive.h"
#include "engine/json/Parse.h"
#include "engine/platform/Resources.h"

namespace Configs {

namespace {

std::vector<std::string> Texts(const std::vector<engine::json::Issue>& issues) {
    std::vector<std::string> texts;
    texts.reserve(issues.size());
    for (const auto& issue : issues)
        texts.push_back(issue.ToString());
    return texts;
}

} // namespace

void MainGameConfigLoader::Prepare(MainGameConfig& config, const std::string& sourceName) {
    engine::json::ReadResult result;
    engine::json::AssetRegistry assets;
    // Collect comes before Resolve because a reference may be visited earlier than its target:
    // aircraft precede ammoConfigs in the tree.
    assets.Collect(config, result);
    assets.Resolve(config, result);
    if (!result.Ok()) {
        auto problems = Texts(result.errors);
        // The error list can be shorter than the number of errors met, so the remainder is added
        // as a count.
        if (result.droppedErrors > 0)
            problems.push_back("(and " + std::to_string(result.droppedErrors) + " more)");
        throw ConfigurationError(sourceName, std::move(problems));
    }
    // Runs after binding because rules such as the ammunition kind checks look through the
    // references.
    const auto invalid = MainGameConfigValidator::Validate(config);
    if (!invalid.empty())
        throw ConfigurationError(sourceName, Texts(invalid));
}

std::unique_ptr<MainGameConfig> MainGameConfigLoader::Parse(std::string_view text,
                                                            const std::string& fileName) {
    // The tree lives on the heap, so handing over the pointer does not move the records its
    // references point at.
    auto config = std::make_unique<MainGameConfig>();
    const auto result = engine::json::FromJson(text, *config, engine::json::ReadMode::Strict);
    if (!result.Ok()) {
        auto problems = Texts(result.errors);
        if (result.droppedErrors > 0)
            problems.push_back("(and " + std::to_string(result.droppedErrors) + " more)");
        throw ConfigurationError(fileName, std::move(problems));
    }
    for (const auto& warning : result.warnings)
        engine::Log::Warning("{}: {}", fileName, warning.ToString());
    Prepare(*config, fileName);
    return config;
}

std::unique_ptr<MainGameConfig> MainGameConfigLoader::LoadResource(const std::string& resourceName) {
    const auto path = engine::Resources::Find(resourceName);
    const auto text =
        engine::Resources::LoadText(resourceName, engine::json::ReadCap(engine::json::ContentLimits));
    // Both values are dereferenced below, so both must be present.
    if (!path || !text)
        throw ConfigurationError(resourceName,
                                 {"the configuration resource was not found in the content folder \"" +
                                  engine::Resources::ContentFolder() + "\""});
    return Parse(*text, *path);
}

} // namespace Configs
