/*
 * Records launches and game events as rows in the analytics database, all under one category.
 * InitSDK only keeps the key and app id, so it must come before StartSDK, which opens the store,
 * picks a launch id and writes the opening rows. From then on SendEvent passes events to Record,
 * which stamps them with that launch id and the current time.
 */
#include "engine/analytics/AttributionService.h"

#include "engine/analytics/AnalyticsText.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/FileSystem.h"

namespace engine {

namespace {
constexpr const char* Category = "attribution";
}

std::string AttributionService::StorePath() const {
    return FileSystem::Join(DataFolder::Path(), AnalyticsStore::DefaultFileName);
}

void AttributionService::InitSDK(const std::string& devKey, const std::string& appId) {
    _devKey = devKey;
    _appId = appId;
}

bool AttributionService::StartSDK() {
    if (_started)
        return true;
    // Every failure here returns before _started is set, so StartSDK can be called again once the
    // key or the store is available.
    if (_devKey.empty()) {
        Log::Error("Attribution: StartSDK without a developer key; attribution stays off");
        return false;
    }
    if (!_store.Open(StorePath()))
        return false;
    // Must be set before the first Record call, which copies it into the row as the session id.
    _launchId = analytics_text::NewSessionId();
    _started = true;
    // An empty category means no earlier launch was recorded in this database, so a deleted store
    // counts as a new install. The count has to be taken before "start" is written, or it would
    // never be zero.
    const bool firstLaunch = _store.Count({.sessionId = {}, .category = Category, .last = -1}) == 0;
    const std::map<std::string, std::string> details{{"dev_key_id", analytics_text::KeyFingerprint(_devKey)},
                                                     {"app_id", _appId},
                                                     {"debug", _debug ? "true" : "false"}};
    if (firstLaunch)
        Record("install", details);
    Record("start", details);
    return true;
}

bool AttributionService::SendEvent(const std::string& eventName,
                                   const std::map<std::string, std::string>& values) {
    if (!_started) {
        if (!_warnedNotStarted)
            Log::Warning("Attribution: event \"{0}\" dropped: the service is not started", eventName);
        _warnedNotStarted = true;
        return false;
    }
    if (eventName.empty()) {
        Log::Warning("Attribution: an event without a name was dropped");
        return false;
    }
    return Record(eventName, values);
}

bool AttributionService::Record(const std::string& eventName,
                                const std::map<std::string, std::string>& values) {
    AnalyticsFields fields;
    for (const auto& [key, value] : values)
        fields.emplace(key, value);
    // Read once, so the Unix time and the local time text describe the same moment.
    const DateTime now = DateTime::Now();
    StoredEvent event;
    event.sessionId = _launchId;
    event.clientTimestamp = now.UnixSeconds();
    event.clientTime = now.ToIsoString();
    event.category = Category;
    event.eventId = eventName;
    event.fields = analytics_text::FieldsToJson(fields);
    const bool stored = _store.Append(event).has_value();
    if (_debug)
        Log::Info("[Attribution] {0} {1}", eventName, event.fields);
    return stored;
}

} // namespace engine
