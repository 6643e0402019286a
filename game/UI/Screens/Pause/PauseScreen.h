#pragma once
#include "UI/Screens/UIScreenAnimated.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine::ui {
class Button;
}

namespace UI {

// The pause overlay of a running level (Esc, a controller's Start or the in-game screen's pause button),
// with the resume button, the button that leaves the operation and the sound and music settings: while it is
// open the game clock stands still, so the battle, its timers, routines and sounds wait; closing it lets them
// run on from the same instant. It is the game's own pause, not the application leaving the foreground:
// nothing is saved and no application-pause event goes out.
class PauseScreen : public UIScreenAnimated {
public:
    static constexpr const char* kTemplate = "PauseScreen";
    // Lays the window out on a template's root object.
    static void Build(engine::GameObject& root);

    engine::ui::Button* resumeButton = nullptr;
    // Gives the level up: it ends as lost, through the lose screen as any loss does.
    engine::ui::Button* leaveButton = nullptr;

    UI::ScreenType ScreenType() const override { return ScreenType::PauseScreen; }
    void Initialize() override;
    void OnClose() override;
    void OnDestroy() override;

    // Whether this window holds the clock still (from Initialize until it starts to close).
    bool HoldsClock() const { return _holdsClock; }

private:
    void Resume();
    void Leave();
    void ReleaseClock();

    // Tutorial hands are drawn over every window; they wait out of sight while the game is paused.
    std::vector<engine::Ref<engine::GameObject>> _hiddenHands;
    bool _holdsClock = false;
    bool _resumed = false;
    // The time scale found at the pause (the cheat menu may have slowed time); given back on resume.
    float _resumeTimeScale = 1.f;
};

} // namespace UI
