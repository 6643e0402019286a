/*
 * Finds a widget by its path and gives a script what it needs to act on it: a screen point, a hit
 * test, a tap or the text. The path is looked up again on each call, so no pointer to a widget is
 * held between calls.
 */
#include "engine/ui/UIAutomation.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDebug.h"
#include "engine/ui/UISystem.h"

namespace engine::ui::Automation {

namespace {

std::optional<Vec2> AutomationScreenPointOf(GameObject* go) {
    // FindWidget returns inactive objects too, so activity is checked here.
    if (!go || !go->ActiveInHierarchy())
        return std::nullopt;
    RectTransform* rect = RectOf(*go);
    // An element of a world canvas behind the camera has no place on screen.
    if (!rect || !rect->IsInFrontOfCamera())
        return std::nullopt;
    return rect->ScreenCenter();
}

} // namespace

std::optional<Vec2> WidgetScreenPoint(Engine& engine, const std::string& path) {
    return AutomationScreenPointOf(FindWidget(engine, path));
}

bool IsReachable(Engine& engine, const std::string& path) {
    GameObject* target = FindWidget(engine, path);
    auto point = AutomationScreenPointOf(target);
    if (!point)
        return false;
    GameObject* hit = UISystem::Of(engine).Raycast(*point);
    // A point exists only for a non-null target, so `target` can be dereferenced. The hit may be a
    // child, such as a label on a button.
    return hit && hit->transform().IsChildOf(&target->transform());
}

bool TapWidget(Engine& engine, ScriptedInput& driver, const std::string& path) {
    auto point = WidgetScreenPoint(engine, path);
    if (!point) {
        Log::Warning("Automation: no active widget at '{0}'", path);
        return false;
    }
    // True means that the tap was handed to the driver, not that the widget received it;
    // IsReachable tells whether something else lies on top.
    driver.Tap(*point);
    return true;
}

std::optional<std::string> WidgetText(Engine& engine, const std::string& path) {
    GameObject* go = FindWidget(engine, path);
    // Unlike for a tap, the widget is not required to be active or in front of the camera.
    if (!go)
        return std::nullopt;
    if (Text* text = go->GetComponentInChildren<Text>(true))
        return text->PlainText();
    return std::nullopt;
}

} // namespace engine::ui::Automation
