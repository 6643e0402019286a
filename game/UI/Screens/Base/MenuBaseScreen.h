#pragma once
#include "UI/Screens/UIScreenAnimated.h"

namespace UI {

// The base section's overlay while the camera shows the base: its name and what to do there. It takes
// no touches, so the units behind it can be tapped.
class MenuBaseScreen : public UIScreenAnimated {
public:
    static void Build(engine::GameObject& root);

    UI::ScreenType ScreenType() const override { return ScreenType::MenuBaseScreen; }
    void Initialize() override;
};

} // namespace UI
