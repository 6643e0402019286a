/*
 * Brings up the attribution service once two conditions hold: the key list has a developer key and
 * the service can be reached. If either fails, an error is logged and the service is left
 * untouched.
 */
#include "Quillo/QuilloToolKit/Runtime/Analytics/AppsFlyerInit.h"

#include "Quillo/QuilloToolKit/Runtime/Core/PlatformServices.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "Quillo/QuilloToolKit/Runtime/Settings/SDKSettings.h"
#include "engine/analytics/AttributionService.h"

namespace Quillo::QuilloToolKit::Runtime {

void AppsFlyerInit::Initilize() {
    const std::string devKey = SDKSettings::Instance().GetKey("AF_SdkKey");
    // Checked before the service is looked up, so with both missing only the key error appears.
    if (devKey.empty()) {
        QuilloGamesLoger::DebugError(
            "[SDK] Can't connect to AppsFlyer. Key is empty. Check the initial data");
        return;
    }
    engine::AttributionService* service = PlatformServices::Attribution();
    if (!service) {
        QuilloGamesLoger::DebugError("[SDK] Can't connect to AppsFlyer: no engine runs");
        return;
    }
    service->InitSDK(devKey, "");
    service->StartSDK();
    service->SetIsDebug(true);
}

} // namespace Quillo::QuilloToolKit::Runtime
