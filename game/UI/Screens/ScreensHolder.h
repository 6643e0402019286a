#pragma once
#include "UI/Screens/ScreenType.h"
#include "engine/core/Component.h"
#include "engine/ui/UIDebug.h"

#include <algorithm>
#include <vector>

namespace UI {

// Marks a layer of the UI root: windows of these types are spawned under it.
class ScreensHolder : public engine::Component, public engine::ui::IDebugDescribed {
public:
    std::vector<ScreenType> windowIDs;

    bool Holds(ScreenType type) const {
        return std::find(windowIDs.begin(), windowIDs.end(), type) != windowIDs.end();
    }
    std::string DebugDescription() const override;
};

} // namespace UI
