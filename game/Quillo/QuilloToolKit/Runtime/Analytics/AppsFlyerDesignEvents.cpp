/*
 * Hands design events to the attribution service, which is looked up anew on each call; without a
 * service the event is dropped and nothing is logged.
 */
#include "Quillo/QuilloToolKit/Runtime/Analytics/AppsFlyerDesignEvents.h"

#include "Quillo/QuilloToolKit/Runtime/Core/PlatformServices.h"
#include "engine/analytics/AttributionService.h"

namespace Quillo::QuilloToolKit::Runtime {

void AppsFlyerDesignEvents::SendDesignEvent(const std::string& eventName,
                                            const std::map<std::string, std::string>& values) {
    if (auto* service = PlatformServices::Attribution())
        service->SendEvent(eventName, values);
}

} // namespace Quillo::QuilloToolKit::Runtime
