#pragma once
#include <string>

namespace Module::CheatMenu {

// A description of one widget of the panel. The panel picks the widget template by the description's
// kind, so a project adds widgets by adding descriptions to its content.
class IWidgetData {
public:
    virtual ~IWidgetData() = default;
    // How the description reads in the log.
    virtual std::string ToString() const = 0;
    // The caption the widget shows; its spawned row is named after it, so tools and tests reach it.
    virtual std::string Title() const = 0;
};

} // namespace Module::CheatMenu
