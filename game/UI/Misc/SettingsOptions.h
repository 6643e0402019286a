#pragma once
#include "MyServices/Audio/SoundType.h"
#include "engine/core/Component.h"

namespace engine {
class Transform;
namespace ui {
class Slider;
class Toggle;
} // namespace ui
} // namespace engine
namespace MyServices {
class PlayerSettingsService;
}

namespace UI {

// The settings panel's second column: aim sensitivity, the two volumes and the comfort and
// accessibility switches. Each control shows the stored choice when the panel is made and whenever
// another panel (the pause overlay's) changes it; a slider stores its value when the finger lifts.
class SettingsOptions : public engine::Component {
public:
    static constexpr float kWidth = 540.f;
    static constexpr float kRowHeight = 76.f;
    static constexpr float kPadding = 16.f;
    static constexpr int kRows = 8;
    static float Height() { return kPadding * 2.f + kRowHeight * kRows; }

    // Lays the column out as the child "Options" of `plate`, its top right corner at the plate's top
    // left corner.
    static SettingsOptions* Build(engine::Transform& plate);

    engine::ui::Slider* aimSensitivitySlider = nullptr;
    engine::ui::Slider* soundVolumeSlider = nullptr;
    engine::ui::Slider* musicVolumeSlider = nullptr;
    engine::ui::Toggle* leftHandedToggle = nullptr;
    engine::ui::Toggle* reduceFlashesToggle = nullptr;
    engine::ui::Toggle* teamShapesToggle = nullptr;
    engine::ui::Toggle* incomingFireToggle = nullptr;
    engine::ui::Toggle* strikeCameraToggle = nullptr;

    void Start() override;
    void Update() override;
    // The controls follow the stored settings.
    void Refresh();

private:
    MyServices::PlayerSettingsService* _settings = nullptr;
    bool _refreshing = false;
};

} // namespace UI
