#pragma once
#include "UI/Screens/UIScreenAnimated.h"

namespace UI {

class WorldPointTracker;

// The base section's overlay while the camera shows the base: its name and what to do there. It takes
// no touches, so the units behind it can be tapped. The name stands low, above the controls bar, where
// the island is bare: the far units and their labels lie at the top of the view. While a unit is in focus
// its own window says what to do, and the name steps aside for it.
class MenuBaseScreen : public UIScreenAnimated {
public:
    static void Build(engine::GameObject& root);

    UI::ScreenType ScreenType() const override { return ScreenType::MenuBaseScreen; }
    void Initialize() override;
    void Update() override;

    // The name and the hint under it.
    engine::GameObject* titlePlate = nullptr;
    // The base tutorial's marker, kept on the radar's place on the screen: the first unit to build.
    WorldPointTracker* tutorialUnit = nullptr;
};

} // namespace UI
