#pragma once
#include "Module/CheatMenu/Widgets/Widget.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <functional>
#include <string>

namespace Module::CheatMenu {

// A value between two ends, with the ends and the value written out and a switch between whole and
// fractional values.
class CheatMenuSlider : public Widget {
public:
    struct Data : IWidgetData {
        Data(std::function<void(float)> callback, std::string textHeader, float minValue, float maxValue,
             float currentValue)
            : callback(std::move(callback)), textHeader(std::move(textHeader)), minValue(minValue),
              maxValue(maxValue), currentValue(currentValue) {}
        std::string Title() const override { return textHeader; }
        std::string ToString() const override;
        std::function<void(float)> callback;
        std::string textHeader;
        float minValue;
        float maxValue;
        float currentValue;
    };

    engine::Ref<engine::ui::Text> header;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> minValueText;
    engine::Ref<engine::ui::Text> maxValueText;
    engine::Ref<engine::ui::Text> valueText;
    engine::Ref<engine::ui::Toggle> wholeNumbersToggle;

    void Initialize(const IWidgetData& data) override;

    // The ends are written with one decimal, the value with two.
    static std::string FormatRangeEnd(float value);
    static std::string FormatValue(float value);

private:
    void OnValueChanged(float value);
    std::function<void(float)> _callback;
};

} // namespace Module::CheatMenu
