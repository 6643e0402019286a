/*
 * Writes the description's text into the heading; there is no callback to keep.
 */
#include "Module/CheatMenu/Widgets/CheatMenuSeparator.h"

namespace Module::CheatMenu {

void CheatMenuSeparator::Initialize(const IWidgetData& data) {
    const auto& separator = static_cast<const Data&>(data);
    if (text)
        text->SetText(separator.text);
}

} // namespace Module::CheatMenu
