#pragma once
#include "UI/Screens/ScreenType.h"

#include <string>
#include <vector>

namespace Configs {

// The window template that opens for a screen type. Templates are built in code by named template
// functions; the configuration names them.
struct ScreenTemplateConfig {
    UI::ScreenType screenType = UI::ScreenType::Unknown;
    std::string templateName;
};

template <class V> void Visit(V& v, ScreenTemplateConfig& r) {
    v("screenType", r.screenType);
    v("templateName", r.templateName);
}

struct ScreensConfig {
    std::vector<ScreenTemplateConfig> screens;

    const ScreenTemplateConfig* GetScreen(UI::ScreenType screenType) const {
        for (const auto& screen : screens)
            if (screen.screenType == screenType)
                return &screen;
        return nullptr;
    }
};

template <class V> void Visit(V& v, ScreensConfig& r) {
    v("screens", r.screens);
}

} // namespace Configs
