#pragma once
#include "Module/CheatMenu/Widgets/Widget.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Module::CheatMenu {

// A colour picker whose apply button hands the picked colour to the content and whose reset button goes
// back to the content's default colour (and hands that over too).
class CheatMenuColorPicker : public Widget {
public:
    struct Data : IWidgetData {
        Data(std::function<void(engine::Color)> callback, std::string text, engine::Color defaultColor)
            : callback(std::move(callback)), text(std::move(text)), defaultColor(defaultColor) {}
        std::string Title() const override { return text; }
        std::string ToString() const override { return "CheatMenuColorPicker.Data(\"" + text + "\")"; }
        std::function<void(engine::Color)> callback;
        std::string text;
        engine::Color defaultColor;
    };

    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::ColorPicker> picker;
    engine::Ref<engine::ui::Button> applyButton;
    engine::Ref<engine::ui::Button> resetButton;

    void Initialize(const IWidgetData& data) override;
    void Apply();
    void ResetColor();

private:
    std::function<void(engine::Color)> _callback;
    engine::Color _defaultColor{1.f, 1.f, 1.f, 1.f};
};

} // namespace Module::CheatMenu
