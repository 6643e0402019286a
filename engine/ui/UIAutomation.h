#pragma once
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"

#include <optional>
#include <string>

namespace engine::ui {

// What a bot or an end-to-end test needs to press widgets the way a player does: through a scripted
// pointer at the widget's place on the screen, never by calling the widget.
namespace Automation {

// The centre of the widget's on-screen rectangle; nothing when the path reaches no active UI element.
std::optional<Vec2> WidgetScreenPoint(Engine& engine, const std::string& path);
// Whether a press at the widget's centre reaches it: the topmost touch target there is the widget or
// one of its children.
bool IsReachable(Engine& engine, const std::string& path);
// Queues a tap at the widget's centre; false (with a warning naming the path) when it is not on screen.
bool TapWidget(Engine& engine, ScriptedInput& driver, const std::string& path);
// The text a reader sees on the widget (its own text or its first text below it).
std::optional<std::string> WidgetText(Engine& engine, const std::string& path);

} // namespace Automation
} // namespace engine::ui
