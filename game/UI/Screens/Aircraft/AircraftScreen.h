#pragma once
#include "UI/Screens/UIScreenAnimated.h"

namespace UI {

class AircraftBaseScreen;
struct AircraftScreenData;

// The cockpit overlay of an aircraft: cross-hair, weapon button, reload ring, health bar, damage flash
// and the night-vision toggle, all in its AircraftBaseScreen. The kinds differ only in their layout.
class AircraftScreen : public UIScreenAnimated {
public:
    AircraftBaseScreen* baseScreen = nullptr;

    AircraftBaseScreen* BaseScreen() const { return baseScreen; }

    UI::ScreenType ScreenType() const override { return ScreenType::AircraftScreen; }
    void Initialize() override;
    engine::Task Hide() override;

    // Lays out the shared cockpit on a template's root; `accent` tints the weapon button.
    static void Build(engine::GameObject& root, engine::Color accent, const std::string& crossHairSprite);

protected:
    void OnDataSet(std::shared_ptr<ScreenData> dataToSet) override;

private:
    std::shared_ptr<AircraftScreenData> _aircraftScreenData;
};

} // namespace UI
