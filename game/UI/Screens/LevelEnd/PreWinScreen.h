#pragma once
#include "UI/Screens/UIScreenAnimated.h"

namespace engine::ui {
class Button;
}

namespace UI {

// The single step between a won level and the win screen: its continue button opens the win screen
// and closes this one.
class PreWinScreen : public UIScreenAnimated {
public:
    // Lays the window out on a template's root object.
    static void Build(engine::GameObject& root);

    engine::ui::Button* continueButton = nullptr;

    UI::ScreenType ScreenType() const override { return ScreenType::PreWinScreen; }
    void Initialize() override;

private:
    bool _continued = false;
};

} // namespace UI
