/*
 * Fills a colour row from its description and reports a colour only when apply or reset is
 * pressed, not while the user is picking.
 */
#include "Module/CheatMenu/Widgets/CheatMenuColorPicker.h"

namespace Module::CheatMenu {

void CheatMenuColorPicker::Initialize(const IWidgetData& data) {
    const auto& description = static_cast<const Data&>(data);
    _callback = description.callback;
    _defaultColor = description.defaultColor;
    if (text)
        text->SetText(description.text);
    if (picker)
        picker->SetColorWithoutNotify(_defaultColor);
    if (applyButton)
        applyButton->onClick.AddListener(LifeToken(), [this] { Apply(); });
    if (resetButton)
        resetButton->onClick.AddListener(LifeToken(), [this] { ResetColor(); });
}

void CheatMenuColorPicker::Apply() {
    if (_callback && picker)
        _callback(picker->GetColor());
}

void CheatMenuColorPicker::ResetColor() {
    // The widget does not listen to the picker's own changes, so the content hears of the reset
    // through the direct call below.
    if (picker)
        picker->SetColor(_defaultColor);
    if (_callback)
        _callback(_defaultColor);
}

} // namespace Module::CheatMenu
