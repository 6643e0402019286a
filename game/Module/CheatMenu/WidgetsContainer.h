#pragma once
#include "Module/CheatMenu/IWidgetData.h"

#include <string>

namespace Module::CheatMenu {

// Which widget template shows each kind of description.
class WidgetsContainer {
public:
    std::string cheatMenuButton = "CheatMenuButton";
    std::string cheatMenuInputField = "CheatMenuInputField";
    std::string separator = "CheatMenuSeparator";
    std::string cheatMenuSlider = "CheatMenuSlider";
    std::string cheatMenuDropdown = "CheatMenuDropdown";
    std::string cheatMenuColorPicker = "CheatMenuColorPicker";

    // The template for the description's kind; empty for a kind the menu has no widget for.
    std::string GetWidget(const IWidgetData& data) const;
};

} // namespace Module::CheatMenu
