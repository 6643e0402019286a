/*
 * Filters messages by one switch before passing them to the engine's log. The switch is evaluated
 * per message, so SetEnabled takes effect at once.
 */
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloGamesLoger.h"

#include "Quillo/QuilloToolKit/Runtime/Settings/ToolkitBuildSettings.h"
#include "engine/core/Log.h"

namespace Quillo::QuilloToolKit::Runtime {

namespace {
// Empty means follow the build setting; a stored false still counts as an override and silences
// the log.
std::optional<bool> enabledOverride;
}

bool QuilloGamesLoger::IsEnabled() {
    return enabledOverride ? *enabledOverride : ToolkitBuildSettings::Current().debugLog;
}

void QuilloGamesLoger::SetEnabled(std::optional<bool> enabled) {
    enabledOverride = enabled;
}

void QuilloGamesLoger::DebugLog(std::string_view message) {
    if (IsEnabled())
        engine::Log::Info(message);
}

void QuilloGamesLoger::DebugError(std::string_view message) {
    if (IsEnabled())
        engine::Log::Error(message);
}

} // namespace Quillo::QuilloToolKit::Runtime
