/*
 * Holds the configuration, the player data and the drawn nicknames, and answers lookups on them.
 * Loading takes the saved player data if there is any, then leaves the drawing of names to the
 * derived class; the lookups cope with missing data by returning less or nothing.
 */
#include "MyServices/StaticData/StaticDataService.h"

#include "Configs/MainGameConfig.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/SaveReadData/LocalDataService.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace MyServices {

StaticDataService::StaticDataService() = default;
// Defined here, where MainGameConfig is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
StaticDataService::~StaticDataService() = default;

void StaticDataService::SetMainGameConfig(std::unique_ptr<Configs::MainGameConfig> config) {
    _mainGameConfig = std::move(config);
}

void StaticDataService::LoadStaticData() {
    auto* localData = Infrastructure::AllServices::Container().Single<LocalDataService>();
    std::optional<Data::DataHolder> saved;
    if (localData)
        saved = localData->GetDataHolder();
    else
        engine::Log::Error("No local data service is registered; starting from new player data");
    SetDataHolder(saved ? std::move(*saved) : Data::DataHolder::CreateFresh());
    LoadNickNames(kNickNamesCount);
}

std::vector<std::string> StaticDataService::GetNickNames(int amount) const {
    const auto available = static_cast<int>(nickNames.size());
    if (amount > available)
        engine::Log::Warning("Asked for {} nicknames but only {} were drawn", amount, available);
    // With 240 names drawn, asking for 300 gives 240 and asking for -5 gives an empty list, so the
    // end iterator stays within the vector.
    const int count = std::clamp(amount, 0, available);
    return {nickNames.begin(), nickNames.begin() + count};
}

std::optional<std::string> StaticDataService::LoadWindow(UI::ScreenType screenType) const {
    if (!_mainGameConfig)
        return std::nullopt;
    const auto* screen = _mainGameConfig->screensConfig.GetScreen(screenType);
    if (!screen)
        return std::nullopt;
    return screen->templateName;
}

} // namespace MyServices
