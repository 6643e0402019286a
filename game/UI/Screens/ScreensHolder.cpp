/*
 * Writes a holder's window types as debug text, such as "ScreensHolder(InGameScreen,
 * AircraftScreen)", or "ScreensHolder()" when it has none.
 */
#include "UI/Screens/ScreensHolder.h"

namespace UI {

std::string ScreensHolder::DebugDescription() const {
    std::string s = "ScreensHolder(";
    for (size_t i = 0; i < windowIDs.size(); ++i)
        s += (i ? ", " : "") + engine::json::EnumName(windowIDs[i]);
    return s + ")";
}

} // namespace UI
