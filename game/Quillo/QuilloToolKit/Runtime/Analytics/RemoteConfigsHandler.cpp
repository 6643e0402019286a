/*
 * Keeps the list of update actions and supplies the base behaviour for value requests: log them
 * and return nothing.
 */
#include "Quillo/QuilloToolKit/Runtime/Analytics/RemoteConfigsHandler.h"

#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"
#include "engine/core/Log.h"

namespace Quillo::QuilloToolKit::Runtime {

engine::ListenerId RemoteConfigsHandler::RegisterUpdate(Action action) {
    // The wrapper lets an empty action be registered: it still gets an id, and an update passes
    // over it.
    return _OnConfigUpdated.AddListener([action = std::move(action)] {
        if (action)
            action();
    });
}

void RemoteConfigsHandler::UnregisterUpdate(engine::ListenerId id) {
    _OnConfigUpdated.RemoveListener(id);
}

std::string RemoteConfigsHandler::GetValue(const std::string& key, const std::string& defaultValue) {
    LogValues(key, defaultValue);
    // The default is logged but not returned, so callers must read an empty string as "no value".
    return {};
}

void RemoteConfigsHandler::LogValues(const std::string& key, const std::string& defaultValue) {
    QuilloGamesLoger::DebugLog("DummyRemoteConfig Handler tried to get name = " + engine::Log::Escape(key) +
                               " with defaul value = " + engine::Log::Escape(defaultValue));
}

void RemoteConfigsHandler::InvokeConfigUpdate() {
    _OnConfigUpdated.Invoke();
}

} // namespace Quillo::QuilloToolKit::Runtime
