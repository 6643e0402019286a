#pragma once
#include "engine/core/Engine.h"

#include <string>

namespace engine::ui {

// A component that says what it is in the widget dump (a window, a layer with its screen types).
class IDebugDescribed {
public:
    virtual ~IDebugDescribed() = default;
    virtual std::string DebugDescription() const = 0;
};

// The UI trees of every active canvas, back to front, one element per line, indented by depth:
//   Name [x,y wxh] Component(state) ...
// with the element's screen rectangle in pixels, its opacity when below 1, the texts it shows and the
// states of its widgets. An inactive element is listed once, without its children.
std::string DumpWidgetTree(Engine& engine);
std::string DumpWidgetTree(GameObject& root);

// An object by its path of names from a root object, "UIRoot/Windows/WinScreen/ContinueButton";
// inactive objects are found too. Null when any step is missing.
GameObject* FindWidget(Engine& engine, const std::string& path);
// The path FindWidget takes to reach the object.
std::string WidgetPath(const GameObject& object);

} // namespace engine::ui
