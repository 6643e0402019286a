#pragma once
#include "MyServices/StaticData/StaticDataService.h"

#include <string>
#include <string_view>
#include <vector>

namespace MyServices {

// The static data from the game's built-in resources: "MainGameConfig" and "bot_names".
class ResourceStaticDataService : public StaticDataService {
public:
    // Loads the configuration (a missing or invalid one throws Configs::ConfigurationError and stops
    // start-up), then the player data and the nicknames.
    void LoadStaticData() override;
    // Draws `count` names with repetition, uniformly, through engine::Random::Shared(). A missing
    // "bot_names" resource throws Configs::ConfigurationError.
    void LoadNickNames(int count) override;

    // The text split at every line feed, empty pieces kept ("a\nb\n" gives "a", "b", "").
    static std::vector<std::string> SplitLines(std::string_view text);
};

} // namespace MyServices
