/*
 * Sets a screen size and afterwards finds what lies beyond it. The size goes to the input and the
 * renderer together, and the check walks a transform tree depth first, gathering descriptions in
 * one list shared by the whole recursion. The check takes its size as an argument, so a caller
 * passes the one it set, once the layout has followed.
 */
#include "ScreenFit.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace testing_support {

void ResizeScreen(GameHarness& game, engine::Vec2 size) {
    engine::Input::Of(game.Engine()).SetScreenSize(size);
    engine::RenderSystem::Of(game.Engine()).SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
}

namespace {

void CollectShownOutside(const engine::Transform& t, engine::Vec2 size, std::vector<std::string>& outside) {
    // An inactive object ends the walk here: nothing beneath it can be active in the hierarchy
    // either.
    if (!t.gameObject().ActiveInHierarchy())
        return;
    const auto* rect = engine::ui::RectOf(t.gameObject());
    const bool matters = t.gameObject().GetComponent<engine::ui::Text>() ||
                         t.gameObject().GetComponent<engine::ui::Selectable>();
    if (rect && matters) {
        // A point of slack: edges that land on the border by rounding still fit.
        constexpr float kSlack = 1.f;
        const engine::ui::Rect r = rect->ScreenRect();
        // On a screen 540 wide a right edge at 541 still passes, one at 541.5 is listed.
        if (r.XMin() < -kSlack || r.YMin() < -kSlack || r.XMax() > size.x + kSlack ||
            r.YMax() > size.y + kSlack)
            outside.push_back(t.gameObject().name + " at " + std::to_string(static_cast<int>(r.x)) + "," +
                              std::to_string(static_cast<int>(r.y)) + " " +
                              std::to_string(static_cast<int>(r.width)) + "x" +
                              std::to_string(static_cast<int>(r.height)));
    }
    for (const engine::Transform* child : t.Children())
        CollectShownOutside(*child, size, outside);
}

} // namespace

std::vector<std::string> ShownOutsideScreen(const engine::Transform& root, engine::Vec2 size) {
    std::vector<std::string> outside;
    CollectShownOutside(root, size, outside);
    return outside;
}

} // namespace testing_support
