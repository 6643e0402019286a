/*
 * Declares the dropdown row and its description. The options are plain texts, and the callback
 * receives only the index of the chosen one, so the content has to keep its own objects in the
 * same order as `listData`.
 */
#pragma once
#include "Module/CheatMenu/Widgets/Widget.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace Module::CheatMenu {

// A choice among options, each the text form of one of the content's objects.
class CheatMenuDropdown : public Widget {
public:
    struct Data : IWidgetData {
        Data(std::function<void(int)> callback, std::string textHeader, std::vector<std::string> listData)
            : callback(std::move(callback)), textHeader(std::move(textHeader)),
              listData(std::move(listData)) {}
        std::string Title() const override { return textHeader; }
        std::string ToString() const override { return "CheatMenuDropdown.Data(\"" + textHeader + "\")"; }
        // Gets a position in `listData`, counted from 0: with the options "Low", "Mid" and "High",
        // choosing "High" passes 2.
        std::function<void(int)> callback;
        std::string textHeader;
        std::vector<std::string> listData;
    };

    engine::Ref<engine::ui::Text> header;
    engine::Ref<engine::ui::Dropdown> dropdown;

    void Initialize(const IWidgetData& data) override;

private:
    std::function<void(int)> _callback;
};

} // namespace Module::CheatMenu
