/*
 * Checks game events, stamps and signs them, and appends them to the offline store, while polling
 * a file for remote configuration. Initialize has to succeed first: it picks the platform's keys,
 * opens the store and, unless sessions are manual, starts one. The event methods all end in
 * Record, which builds the stored row from the session state and the secret key. AfterUpdate
 * separately drives CheckRemoteConfigs, which swaps in new values and then tells the listeners.
 */
#include "engine/analytics/AnalyticsService.h"

#include "engine/analytics/AnalyticsText.h"
#include "engine/core/Log.h"
#include "engine/json/Parse.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/FileSystem.h"

#include <algorithm>

namespace engine {

namespace {

// Unscaled, so changing the game's time scale affects neither session lengths nor polling. Reads 0
// when there is no current engine.
double EngineNow() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->time().unscaledTime : 0.0;
}

std::string ProgressionName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    return "Undefined";
}

} // namespace

// The platform name in the settings has to equal this text exactly, case included, for Initialize
// to find its keys.
const char* AnalyticsService::CurrentPlatform() {
    return "Linux";
}

AnalyticsService::~AnalyticsService() {
    // Runs before the members are destroyed, so the store is still there to take the session_end
    // event. A manual session is left to its caller.
    if (_initialized && _sessionOpen && !_settings.useManualSessionHandling)
        EndSession();
}

std::string AnalyticsService::StorePath() const {
    return FileSystem::Join(DataFolder::Path(), _settings.storeFileName);
}

std::string AnalyticsService::RemoteConfigPath() const {
    return FileSystem::Join(DataFolder::Path(), _settings.remoteConfigFileName);
}

bool AnalyticsService::Initialize() {
    if (_initialized)
        return true;
    auto entry = std::find_if(_settings.platforms.begin(), _settings.platforms.end(),
                              [](const AnalyticsPlatformKeys& p) { return p.platform == CurrentPlatform(); });
    if (entry == _settings.platforms.end() || entry->gameKey.empty() || entry->secretKey.empty()) {
        Log::Error("Analytics: no game key and secret key for platform \"{0}\"; the service stays off",
                   CurrentPlatform());
        return false;
    }
    // Failing here leaves _initialized false, so Initialize can be called again later.
    if (!_store.Open(StorePath()))
        return false;
    _secretKey = entry->secretKey;
    // Set before StartSession, which returns at once while the service is not initialised.
    _initialized = true;
    // Due immediately, so the first AfterUpdate already reads the remote configuration.
    _nextPoll = EngineNow();
    if (!_settings.useManualSessionHandling)
        StartSession();
    return true;
}

void AnalyticsService::StartSession() {
    if (!_initialized || _sessionOpen)
        return;
    _sessionId = analytics_text::NewSessionId();
    _sessionStart = EngineNow();
    _sessionOpen = true;
    Record("session_start", "session_start", {});
}

void AnalyticsService::EndSession() {
    if (!_initialized || !_sessionOpen)
        return;
    // Recorded while the session still counts as open, since SessionSeconds gives 0 once it is
    // closed. The cast drops the fraction: 12.9 seconds are stored as 12.
    Record("session_end", "session_end", {{"length", static_cast<int64_t>(SessionSeconds())}});
    _sessionOpen = false;
}

double AnalyticsService::SessionSeconds() const {
    return _sessionOpen ? EngineNow() - _sessionStart : 0.0;
}

// The one way into the store for all events. The session id is not cleared when a session ends, so
// an event recorded afterwards carries the last id with 0 session seconds; before the first
// session the id is empty.
bool AnalyticsService::Record(const std::string& category, const std::string& eventId,
                              const AnalyticsFields& fields) {
    if (!_initialized) {
        if (!_warnedNotInitialized)
            Log::Warning("Analytics: event \"{0}\" dropped: the service is not initialised", eventId);
        _warnedNotInitialized = true;
        return false;
    }
    // Taken once, so the numeric and the text timestamp describe the same moment.
    const DateTime now = DateTime::Now();
    StoredEvent event;
    event.sessionId = _sessionId;
    event.clientTimestamp = now.UnixSeconds();
    event.clientTime = now.ToIsoString();
    event.sessionSeconds = SessionSeconds();
    event.category = category;
    event.eventId = eventId;
    event.fields = analytics_text::FieldsToJson(fields);
    event.build = _settings.build;
    // Comes last because the signed payload is made from the event; a field changed after this
    // would no longer be the one that was signed.
    event.signature = analytics_text::Sign(_secretKey, analytics_text::SignedPayload(event));
    return _store.Append(event).has_value();
}

bool AnalyticsService::AddProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                           const std::string& progression2, const std::string& progression3,
                                           const AnalyticsFields& fields) {
    std::string error;
    // The first part is required, the others may be empty, but a third part without a second is
    // refused. Otherwise "a", "" and "c" would give an id that reads as two levels.
    if (!analytics_text::IsValidIdPart(progression1) ||
        (!progression2.empty() && !analytics_text::IsValidIdPart(progression2)) ||
        (!progression3.empty() && (progression2.empty() || !analytics_text::IsValidIdPart(progression3)))) {
        Log::Warning(
            "Analytics: progression \"{0}:{1}:{2}\" rejected: each part must be 1-64 letters, digits or "
            "\" -_.()!?\", in order",
            progression1, progression2, progression3);
        return false;
    }
    // Start with "world1" and "level2" becomes "Start:world1:level2".
    std::string eventId = ProgressionName(status) + ":" + progression1;
    if (!progression2.empty())
        eventId += ":" + progression2;
    if (!progression3.empty())
        eventId += ":" + progression3;
    return Record("progression", eventId, analytics_text::CheckedFields(eventId, fields));
}

bool AnalyticsService::AddDesignEvent(const std::string& eventId, const AnalyticsFields& fields) {
    if (!analytics_text::IsValidDesignId(eventId)) {
        Log::Warning(
            "Analytics: design event \"{0}\" rejected: 1-5 parts separated by ':', each 1-64 letters, "
            "digits or \" -_.()!?\"",
            eventId);
        return false;
    }
    return Record("design", eventId, analytics_text::CheckedFields(eventId, fields));
}

bool AnalyticsService::AddAdEvent(int32_t action, int32_t adType, const std::string& adNetwork,
                                  const std::string& placement) {
    // The id carries the names, while the fields keep the raw numbers, so the number passed in is
    // stored whatever name it maps to.
    const std::string eventId =
        analytics_text::AdActionName(action) + ":" + analytics_text::AdTypeName(adType);
    return Record("ads", eventId,
                  {{"ad_action", static_cast<int64_t>(action)},
                   {"ad_type", static_cast<int64_t>(adType)},
                   {"ad_sdk_name", adNetwork},
                   {"ad_placement", placement}});
}

bool AnalyticsService::AddImpressionEvent(const std::string& adNetwork, const std::string& adFormat,
                                          const std::string& adUnit, const std::string& placement,
                                          double revenue) {
    return Record(
        "impression", adFormat,
        {{"ad_network", adNetwork}, {"ad_unit", adUnit}, {"ad_placement", placement}, {"revenue", revenue}});
}

std::string AnalyticsService::GetRemoteConfigsValueAsString(const std::string& key,
                                                            const std::string& defaultValue) const {
    if (!_remoteReady)
        return defaultValue;
    auto it = _remote.values.find(key);
    return it == _remote.values.end() ? defaultValue : it->second;
}

void AnalyticsService::CheckRemoteConfigs() {
    if (!_initialized)
        return;
    const std::string path = RemoteConfigPath();
    // Comparing with the last rejected text as well keeps an unchanged bad file from being parsed
    // and logged again at each poll.
    const auto text = FileSystem::ReadAllText(path, json::ReadCap(json::DataFileLimits));
    // A file that went away keeps the values last served, as a configuration cached by the service would.
    if (!text || *text == _remoteText || *text == _rejectedRemoteText)
        return;
    std::string error;
    auto parsed = RemoteConfigs::Parse(*text, error);
    if (!parsed) {
        Log::Error("Remote configuration \"{0}\" ignored: {1}; keeping the values served before", path,
                   error);
        _rejectedRemoteText = *text;
        return;
    }
    // Parsing can succeed and still leave a message; it is logged and the parsed values are used.
    if (!error.empty())
        Log::Error("Remote configuration \"{0}\": {1}", path, error);
    _remoteText = *text;
    _rejectedRemoteText.clear();
    // Compares the parsed content, so a file that differs only in layout raises no event. The
    // first configuration to arrive counts as a change.
    const bool changed = !_remoteReady || !(*parsed == _remote);
    _remote = std::move(*parsed);
    _remoteReady = true;
    // Invoked after the values and the ready flag are set, so a listener that asks for a value
    // gets the new one.
    if (changed)
        onRemoteConfigsUpdated.Invoke();
}

void AnalyticsService::AfterUpdate() {
    if (!_initialized)
        return;
    const double now = EngineNow();
    if (now < _nextPoll)
        return;
    // The floor of 0.05 seconds keeps a zero or negative setting from reading the file on every
    // frame. Counting from now means a long pause leads to one check, not a burst of them.
    _nextPoll = now + std::max(0.05f, _settings.remoteConfigPollSeconds);
    CheckRemoteConfigs();
}

} // namespace engine
