#pragma once

namespace MyServices {

// Names of the built-in resources the static data comes from.
struct StaticDataNames {
    static constexpr const char* mainGameConfig = "MainGameConfig";
    static constexpr const char* botNames = "bot_names";
};

} // namespace MyServices
