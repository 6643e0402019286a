#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace Configs {

// A configuration that cannot be used. Start-up stops with it: the message names the file and, for each
// problem, the path of the bad value ("MainGameConfig.json: levelConfigs[3].scenarioType: ...").
class ConfigurationError : public std::runtime_error {
public:
    ConfigurationError(std::string file, std::vector<std::string> problems);

    const std::string& File() const { return _file; }
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    std::string _file;
    std::vector<std::string> _problems;
};

} // namespace Configs
