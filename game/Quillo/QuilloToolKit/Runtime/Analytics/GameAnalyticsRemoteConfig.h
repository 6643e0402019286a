#pragma once
#include "Quillo/QuilloToolKit/Runtime/Analytics/RemoteConfigsHandler.h"
#include "Quillo/QuilloToolKit/Runtime/Core/LifeToken.h"

#include <memory>

namespace engine {
class AnalyticsService;
}

namespace Quillo::QuilloToolKit::Runtime {

// Remote configuration served by the analytics service; its users re-read their values whenever the
// service reports that the configuration changed.
class GameAnalyticsRemoteConfig : public RemoteConfigsHandler {
public:
    GameAnalyticsRemoteConfig();
    ~GameAnalyticsRemoteConfig() override;

    std::string GetValue(const std::string& key, const std::string& defaultValue) override;
    void LogValues(const std::string& key, const std::string& defaultValue) override;
    void UpdateConfig();

private:
    void LogAbTesting() const;

    engine::AnalyticsService* _service = nullptr;
    std::weak_ptr<const void> _serviceLife;
    engine::ListenerId _subscription = 0;
    LifeToken _life;
};

} // namespace Quillo::QuilloToolKit::Runtime
