#pragma once
#include "engine/analytics/AnalyticsStore.h"
#include "engine/analytics/RemoteConfigs.h"
#include "engine/core/Engine.h"
#include "engine/events/Event.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

// Ad events as the analytics service counts them; other numbers are stored as they come.
enum class AnalyticsAdAction : int32_t {
    Undefined = 0,
    Clicked = 1,
    Show = 2,
    FailedShow = 3,
    RewardReceived = 4,
    Request = 5,
    Loaded = 6
};
enum class AnalyticsAdType : int32_t {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6
};

using AnalyticsValue = std::variant<int64_t, double, std::string>;
using AnalyticsFields = std::map<std::string, AnalyticsValue>;

struct AnalyticsPlatformKeys {
    std::string platform;
    std::string gameKey;
    std::string secretKey;
};

struct AnalyticsSettings {
    // Off: a session starts when the service initialises and ends when it shuts down.
    bool useManualSessionHandling = false;
    std::string build = "0.0.0";
    // The keys of each platform the game ships on; the running platform's entry is used.
    std::vector<AnalyticsPlatformKeys> platforms;
    // How often the remote configuration file is checked for changes, on the engine's unscaled clock.
    float remoteConfigPollSeconds = 1.f;
    std::string storeFileName = AnalyticsStore::DefaultFileName;
    std::string remoteConfigFileName = RemoteConfigs::DefaultFileName;
};

// Our analytics service: progression, design, ad and impression events go into the offline store in the
// data folder (see AnalyticsStore), each with the session id and timestamps and signed with the game's
// secret key, which is kept in memory only. Remote configuration comes from a JSON file in the data folder
// (see RemoteConfigs) and onRemoteConfigsUpdated is raised whenever its content changes.
class AnalyticsService : public EngineSystem {
public:
    static AnalyticsService& Of(Engine& engine) { return engine.GetOrAddSystem<AnalyticsService>(); }
    // The platform name this build runs on, as used in the settings' platform list.
    static const char* CurrentPlatform();

    ~AnalyticsService() override;

    AnalyticsSettings& settings() { return _settings; }

    // Expires when the service goes with its engine, so listeners that outlive it can tell.
    std::weak_ptr<const void> LifeToken() const { return _life; }

    // Needs the running platform's game and secret keys; false (logged) when they are missing or the
    // store cannot be opened. A second call does nothing.
    bool Initialize();
    bool IsInitialized() const { return _initialized; }
    const std::string& SessionId() const { return _sessionId; }

    // With manual session handling only.
    void StartSession();
    void EndSession();

    // Each returns whether the event was stored; before initialisation events are dropped (warned once).
    bool AddProgressionEvent(ProgressionStatus status, const std::string& progression1,
                             const std::string& progression2 = {}, const std::string& progression3 = {},
                             const AnalyticsFields& fields = {});
    bool AddDesignEvent(const std::string& eventId, const AnalyticsFields& fields = {});
    bool AddAdEvent(int32_t action, int32_t adType, const std::string& adNetwork,
                    const std::string& placement);
    // Revenue of one displayed advertisement, as the advertising service reports it.
    bool AddImpressionEvent(const std::string& adNetwork, const std::string& adFormat,
                            const std::string& adUnit, const std::string& placement, double revenue);

    // ---- Remote configuration ----
    bool IsRemoteConfigsReady() const { return _remoteReady; }
    // The remote value, or `defaultValue` when there is none (or the configuration has not arrived).
    std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) const;
    std::string GetABTestingId() const { return _remote.abId; }
    std::string GetABTestingVariantId() const { return _remote.abVariantId; }
    Event<> onRemoteConfigsUpdated;
    // Reads the remote configuration file now instead of at the next poll.
    void CheckRemoteConfigs();

    std::string StorePath() const;
    std::string RemoteConfigPath() const;
    const AnalyticsStore& store() const { return _store; }

    SystemOrder Order() const override { return SystemOrder::Analytics; }
    void AfterUpdate() override;

private:
    bool Record(const std::string& category, const std::string& eventId, const AnalyticsFields& fields);
    double SessionSeconds() const;

    AnalyticsSettings _settings;
    AnalyticsStore _store;
    bool _initialized = false;
    bool _warnedNotInitialized = false;
    bool _sessionOpen = false;
    std::string _sessionId;
    double _sessionStart = 0.0;
    std::string _secretKey;

    RemoteConfigs _remote;
    bool _remoteReady = false;
    std::string _remoteText;
    std::string _rejectedRemoteText;
    double _nextPoll = 0.0;
    std::shared_ptr<const char> _life = std::make_shared<const char>(0);
};

} // namespace engine
