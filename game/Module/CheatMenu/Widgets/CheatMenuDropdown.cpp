/*
 * Fills a dropdown row with the description's options and passes the index of each new choice to
 * the callback.
 */
#include "Module/CheatMenu/Widgets/CheatMenuDropdown.h"

namespace Module::CheatMenu {

void CheatMenuDropdown::Initialize(const IWidgetData& data) {
    const auto& description = static_cast<const Data&>(data);
    _callback = description.callback;
    if (header)
        header->SetText(description.textHeader);
    if (!dropdown)
        return;
    dropdown->ClearOptions();
    dropdown->AddOptions(description.listData);
    // Starts on the first option silently, so opening the menu does not trigger the content's
    // action.
    dropdown->SetValueWithoutNotify(0);
    dropdown->onValueChanged.AddListener(LifeToken(), [this](int index) {
        if (_callback)
            _callback(index);
    });
}

} // namespace Module::CheatMenu
