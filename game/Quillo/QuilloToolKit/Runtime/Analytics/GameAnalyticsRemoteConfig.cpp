/*
 * Reads configuration values from the analytics service and passes its change reports on to the
 * registered users. The service is looked up once, at construction, and kept as a plain pointer,
 * so its life token is checked before each later use.
 */
#include "Quillo/QuilloToolKit/Runtime/Analytics/GameAnalyticsRemoteConfig.h"

#include "Quillo/QuilloToolKit/Runtime/Core/PlatformServices.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "engine/analytics/AnalyticsService.h"
#include "engine/core/Log.h"

namespace Quillo::QuilloToolKit::Runtime {

GameAnalyticsRemoteConfig::GameAnalyticsRemoteConfig() : _service(PlatformServices::Analytics()) {
    if (!_service) {
        QuilloGamesLoger::DebugError("[SDK] No engine runs: remote configuration is unavailable");
        return;
    }
    // Held weakly: it does not keep the service alive, but shows when it has gone and _service
    // must no longer be followed.
    _serviceLife = _service->LifeToken();
    _subscription = _service->onRemoteConfigsUpdated.AddListener(_life.Weak(), [this] { UpdateConfig(); });
    LogAbTesting();
}

GameAnalyticsRemoteConfig::~GameAnalyticsRemoteConfig() {
    // An expired service took its listener list with it, so there is nothing left to remove.
    if (_service && !_serviceLife.expired())
        _service->onRemoteConfigsUpdated.RemoveListener(_subscription);
}

void GameAnalyticsRemoteConfig::LogAbTesting() const {
    if (!_service || _serviceLife.expired())
        return;
    // The ids come from the served configuration file: shown escaped, never sent to the terminal raw.
    QuilloGamesLoger::DebugLog(
        " GA ABTesting_Id: " + engine::Log::Escape(_service->GetABTestingId()) +
        "GA ABTesting_Variant_Id: " + engine::Log::Escape(_service->GetABTestingVariantId()));
}

void GameAnalyticsRemoteConfig::UpdateConfig() {
    // Users re-read their values before the test ids are logged.
    InvokeConfigUpdate();
    LogAbTesting();
}

std::string GameAnalyticsRemoteConfig::GetValue(const std::string& key, const std::string& defaultValue) {
    // The request is logged even when the service is gone and the default is returned. The base
    // class returns an empty string instead.
    LogValues(key, defaultValue);
    if (!_service || _serviceLife.expired())
        return defaultValue;
    return _service->GetRemoteConfigsValueAsString(key, defaultValue);
}

void GameAnalyticsRemoteConfig::LogValues(const std::string& key, const std::string& defaultValue) {
    QuilloGamesLoger::DebugLog("GA_RemoteConfig Handler tried to get name = " + engine::Log::Escape(key) +
                               " with defaul value = " + engine::Log::Escape(defaultValue));
}

} // namespace Quillo::QuilloToolKit::Runtime
