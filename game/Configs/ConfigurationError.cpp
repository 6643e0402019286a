/*
 * Builds the exception text for an unusable configuration, with one indented line per problem.
 */
#include "Configs/ConfigurationError.h"

namespace Configs {

namespace {

std::string Compose(const std::string& file, const std::vector<std::string>& problems) {
    std::string message = "Configuration " + file + " is not usable:";
    for (const auto& problem : problems)
        message += "\n  " + file + ": " + problem;
    return message;
}

} // namespace

// The base class is initialised first, so Compose reads both arguments before they are moved into
// the members.
ConfigurationError::ConfigurationError(std::string file, std::vector<std::string> problems)
    : std::runtime_error(Compose(file, problems)), _file(std::move(file)), _problems(std::move(problems)) {}

} // namespace Configs
