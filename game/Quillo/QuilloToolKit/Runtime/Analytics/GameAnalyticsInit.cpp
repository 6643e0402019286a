/*
 * Configures and starts the analytics service, then feeds it the revenue of paid advertisements.
 * Keys, service and start are checked in turn, and the first failure logs an error and ends the
 * method, so impressions are subscribed only after a successful start. The settings have to be
 * filled in before the service is initialised.
 */
#include "Quillo/QuilloToolKit/Runtime/Analytics/GameAnalyticsInit.h"

#include "Quillo/QuilloToolKit/Runtime/Core/PlatformServices.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SDKSettings.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/ToolkitBuildSettings.h"
#include "engine/ads/AdService.h"
#include "engine/analytics/AnalyticsService.h"

#include <algorithm>

namespace Quillo::QuilloToolKit::Runtime {

void GameAnalyticsInit::Initilize() {
    const std::string gameKey = SDKSettings::Instance().GetKey("GA_GameKey");
    std::string secretKey = SDKSettings::Instance().GetKey("GA_SecretKey");
    if (gameKey.empty() || secretKey.empty()) {
        QuilloGamesLoger::DebugError(
            "[SDK] Can't connect to GameAnalytics. Key is empty. Check the initial data.");
        return;
    }
    engine::AnalyticsService* service = PlatformServices::Analytics();
    if (!service) {
        QuilloGamesLoger::DebugError("[SDK] Can't connect to GameAnalytics: no engine runs");
        return;
    }
    // A reference, so the changes below reach the service's own settings and not a copy.
    auto& settings = service->settings();
    settings.useManualSessionHandling = false;
    settings.build = ToolkitBuildSettings::Current().buildVersion;
    // The service keeps one entry per platform; this build reports as the platform it runs on.
    const std::string platform = engine::AnalyticsService::CurrentPlatform();
    auto entry = std::find_if(settings.platforms.begin(), settings.platforms.end(),
                              [&](const engine::AnalyticsPlatformKeys& p) { return p.platform == platform; });
    // Inserting may move the list's elements, so the iterator is replaced by the one insert
    // returns. A second run finds the existing entry and overwrites its keys instead of adding a
    // duplicate.
    if (entry == settings.platforms.end())
        entry = settings.platforms.insert(settings.platforms.end(), {platform, {}, {}});
    entry->gameKey = gameKey;
    entry->secretKey = std::move(secretKey);
    // There is no tracking-authorisation prompt on this platform, so the service starts at once.
    if (!service->Initialize()) {
        QuilloGamesLoger::DebugError("[SDK] GameAnalytics could not start; see the engine log");
        return;
    }
    QuilloGamesLoger::DebugLog("[SDK] GameAnalytics initialized with GameKey=" + gameKey);
    SubscribeImpressions();
}

void GameAnalyticsInit::SubscribeImpressions() {
    engine::AdService* ads = PlatformServices::Ads();
    // Without an advertising service there is no revenue to count; analytics stays started.
    if (!ads)
        return;
    // Captures nothing and looks the service up at each payment, so no pointer to it is kept
    // between events. A payment that arrives without a service is skipped.
    auto track = [](const std::string& adUnit, const engine::AdInfo& info) {
        if (auto* analytics = PlatformServices::Analytics())
            analytics->AddImpressionEvent(info.networkName, info.adFormat, adUnit, info.placement,
                                          info.revenue);
    };
    // One callback serves all three formats, because the advertisement's own data names its
    // format. Each registration gets a weak token of this object.
    ads->interstitial.onAdRevenuePaid.AddListener(_life.Weak(), track);
    ads->rewarded.onAdRevenuePaid.AddListener(_life.Weak(), track);
    ads->banner.onAdRevenuePaid.AddListener(_life.Weak(), track);
}

} // namespace Quillo::QuilloToolKit::Runtime
