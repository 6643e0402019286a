/*
 * Declares the button row and the description that feeds it. A project puts a Data with an action
 * and a caption in its content, and Initialize copies the action into the widget, so a later click
 * does not need the description.
 */
#pragma once
#include "Module/CheatMenu/Widgets/Widget.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Module::CheatMenu {

// A button that runs the content's action.
class CheatMenuButton : public Widget {
public:
    struct Data : IWidgetData {
        Data(std::function<void()> callback, std::string text)
            : callback(std::move(callback)), text(std::move(text)) {}
        std::string Title() const override { return text; }
        std::string ToString() const override { return "CheatMenuButton.Data(\"" + text + "\")"; }
        std::function<void()> callback;
        std::string text;
    };

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> text;

    void Initialize(const IWidgetData& data) override;

private:
    std::function<void()> _callback;
};

} // namespace Module::CheatMenu
