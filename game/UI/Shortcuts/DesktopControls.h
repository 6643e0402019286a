#pragma once
#include "MyServices/Input/InputAction.h"
#include "engine/core/Component.h"

namespace MyServices {
class ScreensService;
}

namespace UI {

class UIScreenAnimated;

// Turns the actions of keys and controller buttons into presses of the screens' own buttons, so a key
// does what a tap there does and nothing in the battle has a second way in:
//  - in a running level: the cockpit's weapon and night-vision buttons, the in-game booster buttons;
//  - anywhere: the main button of the topmost window that has one (Enter, A), the close button of the
//    topmost window that can be closed (Esc, B);
//  - Esc or B with nothing to close, or Start, pause a running level; Start on the pause resumes;
//  - nothing while a text field has the focus (the keys are typing then), and while an advertisement
//    covers the game nothing but its close button, on Esc or B.
// It lives on the UI root, which outlasts every scene.
class DesktopControls : public engine::Component {
public:
    void Update() override;

    // Open windows, the one drawn on top first.
    static std::vector<UIScreenAnimated*> WindowsTopFirst(const MyServices::ScreensService& screens);
    // Presses the button of the action in the topmost window that offers a pressable one.
    static bool PressInTopmost(const MyServices::ScreensService& screens, MyServices::InputAction action);
    // Opens the pause overlay when a level runs and it is not open yet; true when it opened.
    static bool TryPause(MyServices::ScreensService& screens);
};

} // namespace UI
