#pragma once

namespace engine {
class AdService;
class AnalyticsService;
class AttributionService;
} // namespace engine

namespace Quillo::QuilloToolKit::Runtime {

// The outside services of the running engine; null when no engine runs (reported by the caller).
class PlatformServices {
public:
    static engine::AdService* Ads();
    static engine::AnalyticsService* Analytics();
    static engine::AttributionService* Attribution();
};

} // namespace Quillo::QuilloToolKit::Runtime
