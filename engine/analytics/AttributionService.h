#pragma once
#include "engine/analytics/AnalyticsStore.h"
#include "engine/core/Engine.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// Our install-attribution service. It records the first launch as "install", every start as "start" and
// the events the game sends, in the same offline store as analytics (category "attribution"). A start
// records which developer key was used by its fingerprint only; the key itself is never stored or logged.
class AttributionService : public EngineSystem {
public:
    SystemOrder Order() const override { return SystemOrder::Attribution; }
    static AttributionService& Of(Engine& engine) { return engine.GetOrAddSystem<AttributionService>(); }

    // Expires when the service goes with its engine, so listeners that outlive it can tell.
    std::weak_ptr<const void> LifeToken() const { return _life; }

    void InitSDK(const std::string& devKey, const std::string& appId);
    // False (logged) without a developer key or when the store cannot be opened. A second call does nothing.
    bool StartSDK();
    // Debug mode also writes each recorded event to the engine's log.
    void SetIsDebug(bool debug) { _debug = debug; }
    bool IsDebug() const { return _debug; }
    bool IsStarted() const { return _started; }
    const std::string& LaunchId() const { return _launchId; }

    // Stored when started; dropped (warned once) before.
    bool SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values);

    std::string StorePath() const;
    const AnalyticsStore& store() const { return _store; }

private:
    bool Record(const std::string& eventName, const std::map<std::string, std::string>& values);

    std::string _devKey;
    std::string _appId;
    bool _debug = false;
    bool _started = false;
    bool _warnedNotStarted = false;
    std::string _launchId;
    AnalyticsStore _store;
    std::shared_ptr<const char> _life = std::make_shared<const char>(0);
};

} // namespace engine
