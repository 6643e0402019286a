/*
 * Declares the heading row and its description, which holds a text and no action. That text is
 * both what the row shows and its title.
 */
#pragma once
#include "Module/CheatMenu/Widgets/Widget.h"
#include "engine/ui/Text.h"

#include <string>

namespace Module::CheatMenu {

// A section heading between groups of widgets.
class CheatMenuSeparator : public Widget {
public:
    struct Data : IWidgetData {
        explicit Data(std::string text) : text(std::move(text)) {}
        std::string Title() const override { return text; }
        std::string ToString() const override { return "CheatMenuSeparator.Data(\"" + text + "\")"; }
        std::string text;
    };

    engine::Ref<engine::ui::Text> text;

    void Initialize(const IWidgetData& data) override;
};

} // namespace Module::CheatMenu
