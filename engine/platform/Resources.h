#pragma once
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

namespace engine {

// Built-in resources by name from the content folder: "MainGameConfig" is content/MainGameConfig.json,
// "bot_names" is content/bot_names.txt, "QuilloGames/SdkKeySettings" is
// content/QuilloGames/SdkKeySettings.json. A name is looked up as given, then with ".json" and ".txt".
// Names are resolved inside the content folder only: absolute names and ".." are refused.
class Resources {
public:
    // An empty path goes back to the default: the build's content folder when it exists, otherwise
    // "content" beside the executable. A path that is not a folder is logged as an error.
    static void SetContentFolder(const std::string& path);
    static const std::string& ContentFolder();
    // Full path of the resource, or nullopt when there is none.
    static std::optional<std::string> Find(const std::string& name);
    // Reads at most `maxBytes` bytes (see FileSystem::ReadAllText).
    static std::optional<std::string>
    LoadText(const std::string& name, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
};

} // namespace engine
