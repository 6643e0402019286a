#pragma once
#include "UI/Screens/UIScreenAnimated.h"

namespace UI {

class WorldPointTracker;

// The base section's overlay while the camera shows the base: its name and what to do there. It takes
// no touches, so the units behind it can be tapped.
class MenuBaseScreen : public UIScreenAnimated {
public:
    static void Build(engine::GameObject& root);

    UI::ScreenType ScreenType() const override { return ScreenType::MenuBaseScreen; }
    void Initialize() override;

    // The base tutorial's marker, kept on the radar's place on the screen: the first unit to build.
    WorldPointTracker* tutorialUnit = nullptr;
};

} // namespace UI
