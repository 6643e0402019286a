#pragma once
#include "MyServices/Input/InputAction.h"
#include "engine/core/Component.h"

#include <vector>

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
//    covers the game nothing but its close button, on Esc or B;
//  - a battle key pressed while its button's window is still coming in (the first moments of a level or
//    of a revive) waits for the button and presses it as it shows, as the player meant; one whose button
//    is on show but cannot be pressed (a reload) goes, as a tap would.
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

    // A key waits at most this long for a window that has not come in yet (seconds of the unscaled clock).
    static constexpr double kEarlyPressSeconds = 1.0;

private:
    struct EarlyPress {
        MyServices::InputAction action;
        double at = 0.0;
    };
    // Presses the battle button of `action`, or keeps the press for later when its window is coming in.
    void PressInBattle(MyServices::ScreensService& screens, MyServices::InputAction action);
    // Presses the kept battle keys whose buttons showed, drops those that can no longer be honoured.
    void PressEarlyKeys(MyServices::ScreensService& screens);

    std::vector<EarlyPress> _earlyPresses;
};

} // namespace UI
