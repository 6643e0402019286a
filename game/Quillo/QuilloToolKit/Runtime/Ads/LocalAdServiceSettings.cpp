/*
 * Builds the advertising service's configuration by laying the values of a JSON resource over the
 * defaults of a fresh config object. Failure to find or parse the resource is logged and yields
 * those defaults, so callers get a usable configuration either way.
 */
#include "Quillo/QuilloToolKit/Runtime/Ads/LocalAdServiceSettings.h"

#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SettingsJson.h"
#include "engine/json/Parse.h"
#include "engine/platform/Resources.h"

namespace Quillo::QuilloToolKit::Runtime {

engine::AdServiceConfig LocalAdServiceSettings::Load() {
    engine::AdServiceConfig config;
    // The read is capped using the same limits that the parser gets below.
    const auto text =
        engine::Resources::LoadText(ResourceName, engine::json::ReadCap(engine::json::ContentLimits));
    if (!text) {
        QuilloGamesLoger::DebugLog(std::string("[SDK] No \"") + ResourceName +
                                   "\"; the advertising service runs with its defaults");
        return config;
    }
    engine::json::Document doc;
    std::string error;
    // Valid JSON with another root, such as an array, is refused just like malformed text.
    if (!engine::json::Parse(*text, doc, {engine::json::ContentLimits}, error) || !doc.IsObject()) {
        QuilloGamesLoger::DebugError(
            std::string("[SDK] \"") + ResourceName +
            "\" is not a JSON object; the advertising service runs with its defaults");
        return config;
    }
    const SettingsJson reader(ResourceName);
    // Each field goes in already holding its default, so a member can be left out without
    // affecting the others.
    reader.Read(doc, "initializeSeconds", config.initializeSeconds);
    reader.Read(doc, "loadSeconds", config.loadSeconds);
    reader.Read(doc, "fillRate", config.fillRate);
    reader.Read(doc, "interstitialSeconds", config.interstitialSeconds);
    reader.Read(doc, "rewardedSeconds", config.rewardedSeconds);
    reader.Read(doc, "bannerRetrySeconds", config.bannerRetrySeconds);
    reader.Read(doc, "networkName", config.networkName);
    reader.Read(doc, "rewardLabel", config.rewardLabel);
    // The amount passes through an int32_t local because it is read as that type. It starts from
    // the default, so a missing member writes the same amount back.
    int32_t amount = config.rewardAmount;
    reader.Read(doc, "rewardAmount", amount);
    config.rewardAmount = amount;
    reader.Read(doc, "interstitialRevenue", config.interstitialRevenue);
    reader.Read(doc, "rewardedRevenue", config.rewardedRevenue);
    reader.Read(doc, "bannerRevenue", config.bannerRevenue);
    return config;
}

} // namespace Quillo::QuilloToolKit::Runtime
