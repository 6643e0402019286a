/*
 * Looks up the current engine anew on each call and returns the requested service of it, or null
 * without an engine. No pointer is cached here, so callers follow a change of engine and must
 * check for null every time.
 */
#include "Quillo/QuilloToolKit/Runtime/Core/PlatformServices.h"

#include "engine/ads/AdService.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/analytics/AttributionService.h"

namespace Quillo::QuilloToolKit::Runtime {

engine::AdService* PlatformServices::Ads() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine ? &engine::AdService::Of(*engine) : nullptr;
}

engine::AnalyticsService* PlatformServices::Analytics() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine ? &engine::AnalyticsService::Of(*engine) : nullptr;
}

engine::AttributionService* PlatformServices::Attribution() {
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    return engine ? &engine::AttributionService::Of(*engine) : nullptr;
}

} // namespace Quillo::QuilloToolKit::Runtime
