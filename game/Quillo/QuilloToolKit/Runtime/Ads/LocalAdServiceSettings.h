#pragma once
#include "engine/ads/AdService.h"

namespace Quillo::QuilloToolKit::Runtime {

// Tuning of our own advertising service (latencies, fill rate, countdowns, rewards, revenue), read from
// the resource "QuilloGames/LocalAdServiceSettings"; a missing file or member keeps the service defaults.
class LocalAdServiceSettings {
public:
    static constexpr const char* ResourceName = "QuilloGames/LocalAdServiceSettings";
    static engine::AdServiceConfig Load();
};

} // namespace Quillo::QuilloToolKit::Runtime
