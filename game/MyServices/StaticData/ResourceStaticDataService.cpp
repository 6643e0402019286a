/*
 * Fills the base service from the built-in resources at start-up. The configuration is stored
 * first, then the base class's LoadStaticData sets the player data and calls back through the
 * virtual LoadNickNames, which splits the name list into lines and draws from it into the
 * inherited nickNames.
 */
#include "MyServices/StaticData/ResourceStaticDataService.h"

#include "Configs/ConfigurationError.h"
#include "Configs/MainGameConfigLoader.h"
#include "MyServices/StaticData/StaticDataNames.h"
#include "engine/math/Random.h"
#include "engine/platform/Resources.h"

namespace MyServices {

void ResourceStaticDataService::LoadStaticData() {
    SetMainGameConfig(Configs::MainGameConfigLoader::LoadResource(StaticDataNames::mainGameConfig));
    StaticDataService::LoadStaticData();
}

void ResourceStaticDataService::LoadNickNames(int count) {
    const auto text = engine::Resources::LoadText(StaticDataNames::botNames);
    if (!text)
        throw Configs::ConfigurationError(StaticDataNames::botNames,
                                          {"the nickname resource was not found in the content folder \"" +
                                           engine::Resources::ContentFolder() + "\""});
    const auto names = SplitLines(*text);
    // Cleared only after the text was found, so a missing resource throws with the earlier names
    // still in place.
    nickNames.clear();
    // A negative count would turn into a huge size_t, so it reserves 0; the loop then draws
    // nothing.
    nickNames.reserve(static_cast<std::size_t>(std::max(count, 0)));
    auto& random = engine::Random::Shared();
    for (int i = 0; i < count; ++i)
        nickNames.push_back(names[static_cast<std::size_t>(random.Range(0, static_cast<int>(names.size())))]);
}

std::vector<std::string> ResourceStaticDataService::SplitLines(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // The rest after the last line feed is always added, so even an empty text gives one
            // piece and the draw above has an entry to pick.
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace MyServices
