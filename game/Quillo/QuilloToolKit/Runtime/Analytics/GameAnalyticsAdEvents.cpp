/*
 * Translates the toolkit's advertisement type into the service's own and forwards the event.
 * Without an analytics service the event is dropped.
 */
#include "Quillo/QuilloToolKit/Runtime/Analytics/GameAnalyticsAdEvents.h"

#include "Quillo/QuilloToolKit/Runtime/Core/PlatformServices.h"
#include "engine/analytics/AnalyticsService.h"

namespace Quillo::QuilloToolKit::Runtime {

void GameAnalyticsAdEvents::SendAdEvent(AdActionsEnum adAction, AdTypes adType, const std::string& adSdkName,
                                        const std::string& adPlacement) {
    // Stays Undefined for a value that matches no case below. Types are mapped one by one, so the
    // two enums need not share numbers, unlike the action, which is cast directly.
    engine::AnalyticsAdType type = engine::AnalyticsAdType::Undefined;
    switch (adType) {
    case AdTypes::Banner:
        type = engine::AnalyticsAdType::Banner;
        break;
    case AdTypes::Interstitial:
        type = engine::AnalyticsAdType::Interstitial;
        break;
    case AdTypes::Rewarded:
        type = engine::AnalyticsAdType::RewardedVideo;
        break;
    }
    // The toolkit's action numbers are the service's own.
    if (auto* service = PlatformServices::Analytics())
        service->AddAdEvent(static_cast<int32_t>(adAction), static_cast<int32_t>(type), adSdkName,
                            adPlacement);
}

} // namespace Quillo::QuilloToolKit::Runtime
