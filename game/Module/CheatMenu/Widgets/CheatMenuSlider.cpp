/*
 * Fills a slider row from its description and keeps the written value in step with the slider.
 * Each change the slider announces goes through OnValueChanged, which updates the text and then
 * calls the content.
 */
#include "Module/CheatMenu/Widgets/CheatMenuSlider.h"

#include <fmt/format.h>

namespace Module::CheatMenu {

std::string CheatMenuSlider::Data::ToString() const {
    return fmt::format("CheatMenuSlider.Data(\"{}\", {}..{}, {})", textHeader, minValue, maxValue,
                       currentValue);
}

// Gives "10.0" for 10, where FormatValue gives "10.00".
std::string CheatMenuSlider::FormatRangeEnd(float value) {
    return fmt::format("{:.1f}", value);
}

std::string CheatMenuSlider::FormatValue(float value) {
    return fmt::format("{:.2f}", value);
}

void CheatMenuSlider::Initialize(const IWidgetData& data) {
    const auto& description = static_cast<const Data&>(data);
    _callback = description.callback;
    if (header)
        header->SetText(description.textHeader);
    if (minValueText)
        minValueText->SetText(FormatRangeEnd(description.minValue));
    if (maxValueText)
        maxValueText->SetText(FormatRangeEnd(description.maxValue));
    if (slider) {
        slider->SetWholeNumbers(false);
        // The range goes in before the value: the template's slider starts with 0 to 1, and a
        // value such as 5 lies outside that.
        slider->SetRange(description.minValue, description.maxValue);
        slider->SetValueWithoutNotify(description.currentValue);
        // The value was set silently, so OnValueChanged has not written the text; it is read back
        // from the slider to show what that really holds.
        if (valueText)
            valueText->SetText(FormatValue(slider->Value()));
        slider->onValueChanged.AddListener(LifeToken(), [this](float value) { OnValueChanged(value); });
    }
    if (wholeNumbersToggle) {
        wholeNumbersToggle->SetIsOnWithoutNotify(false);
        // Rounding to whole numbers changes the value through the slider, so the content hears of it.
        wholeNumbersToggle->onValueChanged.AddListener(LifeToken(), [this](bool whole) {
            if (slider)
                slider->SetWholeNumbers(whole);
        });
    }
}

void CheatMenuSlider::OnValueChanged(float value) {
    if (valueText)
        valueText->SetText(FormatValue(value));
    if (_callback)
        _callback(value);
}

} // namespace Module::CheatMenu
