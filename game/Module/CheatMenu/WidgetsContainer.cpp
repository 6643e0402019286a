/*
 * Finds a description's template name by testing its runtime type against each known kind. The
 * kinds derive separately from IWidgetData, so the order of the tests does not matter.
 */
#include "Module/CheatMenu/WidgetsContainer.h"

#include "Module/CheatMenu/Widgets/CheatMenuButton.h"
#include "Module/CheatMenu/Widgets/CheatMenuColorPicker.h"
#include "Module/CheatMenu/Widgets/CheatMenuDropdown.h"
#include "Module/CheatMenu/Widgets/CheatMenuInputField.h"
#include "Module/CheatMenu/Widgets/CheatMenuSeparator.h"
#include "Module/CheatMenu/Widgets/CheatMenuSlider.h"

namespace Module::CheatMenu {

std::string WidgetsContainer::GetWidget(const IWidgetData& data) const {
    if (dynamic_cast<const CheatMenuButton::Data*>(&data))
        return cheatMenuButton;
    if (dynamic_cast<const CheatMenuInputField::Data*>(&data))
        return cheatMenuInputField;
    if (dynamic_cast<const CheatMenuSeparator::Data*>(&data))
        return separator;
    if (dynamic_cast<const CheatMenuSlider::Data*>(&data))
        return cheatMenuSlider;
    if (dynamic_cast<const CheatMenuDropdown::Data*>(&data))
        return cheatMenuDropdown;
    if (dynamic_cast<const CheatMenuColorPicker::Data*>(&data))
        return cheatMenuColorPicker;
    // A new kind of description ends up here until it gets a branch above, so callers must be
    // ready for an empty name.
    return {};
}

} // namespace Module::CheatMenu
