/*
 * Fills a button row from its description and runs the description's callback on each click; an
 * empty callback makes the click do nothing.
 */
#include "Module/CheatMenu/Widgets/CheatMenuButton.h"

namespace Module::CheatMenu {

void CheatMenuButton::Initialize(const IWidgetData& data) {
    const auto& description = static_cast<const Data&>(data);
    _callback = description.callback;
    if (text)
        text->SetText(description.text);
    if (button)
        button->onClick.AddListener(LifeToken(), [this] {
            if (_callback)
                _callback();
        });
}

} // namespace Module::CheatMenu
