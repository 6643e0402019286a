#include "Quillo/QuilloToolKit/Runtime/Analytics/RemoteConfigsHandler.h"

#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"

namespace Quillo::QuilloToolKit::Runtime {

engine::ListenerId RemoteConfigsHandler::RegisterUpdate(Action action) {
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
    return {};
}

void RemoteConfigsHandler::LogValues(const std::string& key, const std::string& defaultValue) {
    QuilloGamesLoger::DebugLog("DummyRemoteConfig Handler tried to get name = " + key +
                               " with defaul value = " + defaultValue);
}

void RemoteConfigsHandler::InvokeConfigUpdate() {
    _OnConfigUpdated.Invoke();
}

} // namespace Quillo::QuilloToolKit::Runtime
