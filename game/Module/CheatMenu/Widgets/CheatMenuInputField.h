/*
 * Declares the text field row and its description. The description also carries the content type,
 * which Initialize sets on the field, while the callback still receives a plain string, so turning
 * it into a number or another value is the content's job.
 */
#pragma once
#include "Module/CheatMenu/Widgets/Widget.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace Module::CheatMenu {

// A text field whose apply button hands its text to the content.
class CheatMenuInputField : public Widget {
public:
    using ContentType = engine::ui::InputField::ContentType;
    struct Data : IWidgetData {
        Data(std::function<void(const std::string&)> callback, std::string text, ContentType contentType)
            : callback(std::move(callback)), text(std::move(text)), contentType(contentType) {}
        std::string Title() const override { return text; }
        std::string ToString() const override {
            return "CheatMenuInputField.Data(\"" + text + "\", " + engine::ui::ToString(contentType) + ")";
        }
        std::function<void(const std::string&)> callback;
        std::string text;
        ContentType contentType;
    };

    // These references are wired by the row's template; Initialize skips a part that is not set.
    engine::Ref<engine::ui::Text> header;
    engine::Ref<engine::ui::InputField> inputField;
    engine::Ref<engine::ui::Button> applyButton;

    void Initialize(const IWidgetData& data) override;

private:
    std::function<void(const std::string&)> _callback;
};

} // namespace Module::CheatMenu
