#pragma once
#include "Quillo/QuilloToolKit/Runtime/Core/Action.h"
#include "engine/events/Event.h"

#include <string>

namespace Quillo::QuilloToolKit::Runtime {

// Serves remote configuration values and tells its users when they changed. This base serves nothing
// (every value reads as empty), which keeps every user on its own settings.
class RemoteConfigsHandler {
public:
    virtual ~RemoteConfigsHandler() = default;

    // Returns an id for UnregisterUpdate, so a user that goes first can stop listening.
    virtual engine::ListenerId RegisterUpdate(Action action);
    void UnregisterUpdate(engine::ListenerId id);
    virtual std::string GetValue(const std::string& key, const std::string& defaultValue);
    virtual void LogValues(const std::string& key, const std::string& defaultValue);

    // Runs the update actions in registration order.
    void InvokeConfigUpdate();

protected:
    engine::Event<> _OnConfigUpdated;
};

} // namespace Quillo::QuilloToolKit::Runtime
