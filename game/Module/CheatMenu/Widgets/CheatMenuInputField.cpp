/*
 * Fills a text row from its description and hands over the text only when apply is pressed; typing
 * alone reports nothing.
 */
#include "Module/CheatMenu/Widgets/CheatMenuInputField.h"

namespace Module::CheatMenu {

void CheatMenuInputField::Initialize(const IWidgetData& data) {
    const auto& description = static_cast<const Data&>(data);
    _callback = description.callback;
    if (header)
        header->SetText(description.text);
    if (inputField) {
        inputField->contentType = description.contentType;
        inputField->SetTextWithoutNotify("");
    }
    if (applyButton)
        applyButton->onClick.AddListener(LifeToken(), [this] {
            // The field is read at the click, so the callback gets its text as it stands then.
            if (_callback && inputField)
                _callback(inputField->GetText());
        });
}

} // namespace Module::CheatMenu
