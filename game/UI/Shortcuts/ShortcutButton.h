#pragma once
#include "MyServices/Input/InputAction.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <initializer_list>
#include <vector>

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace UI {

// Marks a button as the one a key or controller button presses (the weapon button for Space, a
// window's Continue for Enter), and optionally shows that key on the button while the player is on the
// keyboard or a controller. A key press goes through Press, which does what a tap on the button does.
class ShortcutButton : public engine::Component {
public:
    // The actions that press it; the first one's key is the one shown.
    std::vector<MyServices::InputAction> actions{MyServices::InputAction::Primary};
    // The key label and its plate; null for buttons that show no key.
    engine::GameObject* hintPlate = nullptr;
    engine::ui::Text* hintText = nullptr;

    // Marks `button` for `actions`; with `withHint` a small key label sits on the button at `hintAnchor`
    // (0..1 across the button, (1, 1) its top-right corner).
    static ShortcutButton* Mark(engine::ui::Button& button,
                                std::initializer_list<MyServices::InputAction> actions, bool withHint = false,
                                engine::Vec2 hintAnchor = engine::Vec2(1.f));
    static ShortcutButton* Mark(engine::ui::Button& button, MyServices::InputAction action,
                                bool withHint = false, engine::Vec2 hintAnchor = engine::Vec2(1.f)) {
        return Mark(button, {action}, withHint, hintAnchor);
    }

    bool Answers(MyServices::InputAction action) const;
    // The first pressable button in `root`'s subtree, in hierarchy order, that answers the action; null for
    // none.
    static ShortcutButton* FindPressable(const engine::GameObject& root, MyServices::InputAction action);

    engine::ui::Button* Button() const;
    // Whether a tap could press it now: on screen, not faded out and interactable.
    bool CanPress() const;
    // Presses it as a tap would; false when it cannot be pressed now.
    bool Press();

    // Keeps the key label in step with the device used last.
    void Update() override;
};

} // namespace UI
