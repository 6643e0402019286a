#pragma once
#include <optional>
#include <string_view>

namespace Quillo::QuilloToolKit::Runtime {

// The toolkit's only log outlet. Shipped builds discard every message; the build setting "debugLog"
// (or QUILLO_DEBUG_LOG=1) sends them to the engine's log while debugging the toolkit.
class QuilloGamesLoger {
public:
    static void DebugLog(std::string_view message);
    static void DebugError(std::string_view message);

    static bool IsEnabled();
    // Overrides the build setting for this run; nullopt goes back to it.
    static void SetEnabled(std::optional<bool> enabled);
};

} // namespace Quillo::QuilloToolKit::Runtime
