/*
 * Builds a column of sliders and switches beside the settings plate and keeps it in step with the
 * player settings service. Build lays out the rows and fills the public control pointers, which
 * Start reads when it attaches listeners. A player's change goes from the control's listener to a
 * service setter; a change in the service comes back through `changed` to Refresh, which rewrites
 * the controls. The _refreshing flag keeps those two directions apart, so a rewrite is not taken
 * for a choice by the player. Slider values stay unsaved during a drag, until Update finds no
 * finger or mouse button down.
 */
#include "UI/Misc/SettingsOptions.h"

#include "Infrastructure/AllServices.h"
#include "MyServices/Settings/PlayerSettingsService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace UI {
namespace settings_options {

using namespace engine::ui;

const engine::Color kPlateColor{0.07f, 0.09f, 0.13f, 1.f};
constexpr float kGap = 12.f;
constexpr float kCaptionWidth = 210.f;

// Distance from the column's top edge down to a row, counted from 0: row 3 starts at 16 + 76 * 3 =
// 244. Callers negate it, because y grows upwards from the top anchor.
float RowTop(int row) {
    return SettingsOptions::kPadding + SettingsOptions::kRowHeight * static_cast<float>(row);
}

void PlaceRow(engine::GameObject& object, int row, float inset, float width) {
    RectOf(object)->Place({0.f, 1.f}, {0.f, 1.f}, {inset, -RowTop(row)},
                          {width, SettingsOptions::kRowHeight - 8.f});
}

Slider* SliderRow(engine::Transform& plate, const char* name, const char* caption, int row, float low,
                  float high) {
    const float inner = SettingsOptions::kWidth - 2.f * SettingsOptions::kPadding;
    Text* words = Controls::Label(plate, std::string(name) + "Text", caption, 26, TextAnchor::MiddleLeft,
                                  {kCaptionWidth, SettingsOptions::kRowHeight - 8.f});
    words->raycastTarget = false;
    PlaceRow(words->gameObject(), row, SettingsOptions::kPadding, kCaptionWidth);
    // What is left beside the caption: 508 - 210 - 12 = 286. The slider then runs from x 238 to
    // 524, which keeps kPadding free at the right of the 540 wide column.
    const float width = inner - kCaptionWidth - kGap;
    Slider* slider =
        Controls::ValueSlider(plate, name, low, high, 1.f, {width, SettingsOptions::kRowHeight - 20.f});
    // The slider is 56 tall and starts 6 below the row top, so its middle lies at 34, level with
    // the middle of the 68 tall caption. Offset and height have to change together.
    RectOf(*slider)->Place({0.f, 1.f}, {0.f, 1.f},
                           {SettingsOptions::kPadding + kCaptionWidth + kGap, -(RowTop(row) + 6.f)},
                           {width, SettingsOptions::kRowHeight - 20.f});
    return slider;
}

Toggle* SwitchRow(engine::Transform& plate, const char* name, const char* caption, int row) {
    const float inner = SettingsOptions::kWidth - 2.f * SettingsOptions::kPadding;
    Toggle* toggle =
        Controls::Switch(plate, name, caption, false, {inner, SettingsOptions::kRowHeight - 16.f});
    // 60 tall and 4 down puts the middle at 34 here too, in line with the slider rows.
    RectOf(*toggle)->Place({0.f, 1.f}, {0.f, 1.f}, {SettingsOptions::kPadding, -(RowTop(row) + 4.f)},
                           {inner, SettingsOptions::kRowHeight - 16.f});
    return toggle;
}

} // namespace settings_options

SettingsOptions* SettingsOptions::Build(engine::Transform& plate) {
    using namespace settings_options;
    Image* column = Controls::Picture(plate, "Options", "shape/rounded", kPlateColor, {kWidth, Height()});
    RectOf(*column)->Place({0.f, 1.f}, {1.f, 1.f}, {-kGap, 0.f}, {kWidth, Height()});
    engine::Transform& t = column->transform();
    auto* options = column->gameObject().AddComponent<SettingsOptions>();
    // Row numbers run from 0 to kRows - 1, because Height() sizes the background from kRows. A
    // further row at 8 would start at 624 and run past the 640 tall column unless kRows grows with
    // it.
    options->aimSensitivitySlider =
        SliderRow(t, "AimSensitivity", "Aim speed", 0, MyServices::PlayerSettingsService::kMinAimSensitivity,
                  MyServices::PlayerSettingsService::kMaxAimSensitivity);
    options->soundVolumeSlider = SliderRow(t, "SoundVolume", "Sound volume", 1, 0.f, 1.f);
    options->musicVolumeSlider = SliderRow(t, "MusicVolume", "Music volume", 2, 0.f, 1.f);
    options->leftHandedToggle = SwitchRow(t, "LeftHanded", "Left-handed buttons", 3);
    options->reduceFlashesToggle = SwitchRow(t, "ReduceFlashes", "Reduce flashes and shake", 4);
    options->teamShapesToggle = SwitchRow(t, "TeamShapes", "Team shapes", 5);
    options->incomingFireToggle = SwitchRow(t, "IncomingFire", "Incoming-fire warning", 6);
    options->strikeCameraToggle = SwitchRow(t, "StrikeCamera", "Strike camera", 7);
    return options;
}

void SettingsOptions::Start() {
    _settings = Infrastructure::AllServices::Container().Single<MyServices::PlayerSettingsService>();
    // Without the service no listener is attached, and Update and Refresh return early, so the
    // controls keep the values they were built with.
    if (!_settings) {
        engine::Log::Error("The settings panel needs the player settings service");
        return;
    }
    using MyServices::SoundType;
    auto slide = [this](engine::ui::Slider* slider, auto apply) {
        if (slider)
            slider->onValueChanged.AddListener(LifeToken(), [this, apply](float value) {
                if (!_refreshing)
                    apply(value);
            });
    };
    // Held for the session while the finger is down; Update stores the value on release.
    slide(aimSensitivitySlider, [this](float v) { _settings->SetAimSensitivity(v, false); });
    slide(soundVolumeSlider, [this](float v) { _settings->SetVolume(SoundType::SFX, v, false); });
    slide(musicVolumeSlider, [this](float v) { _settings->SetVolume(SoundType::Music, v, false); });
    auto flip = [this](engine::ui::Toggle* toggle, auto apply) {
        if (toggle)
            toggle->onValueChanged.AddListener(LifeToken(), [this, apply](bool on) {
                if (!_refreshing)
                    apply(on);
            });
    };
    flip(leftHandedToggle, [this](bool on) { _settings->SetLeftHanded(on); });
    flip(reduceFlashesToggle, [this](bool on) { _settings->SetReduceFlashes(on); });
    flip(teamShapesToggle, [this](bool on) { _settings->SetTeamShapes(on); });
    flip(incomingFireToggle, [this](bool on) { _settings->SetIncomingFireWarning(on); });
    flip(strikeCameraToggle, [this](bool on) { _settings->SetStrikeCamera(on); });
    _settings->changed.AddListener(LifeToken(), [this] { Refresh(); });
    // The listener above reports later changes only; this first call replaces the built-in values
    // with the stored ones.
    Refresh();
}

void SettingsOptions::Update() {
    if (!_settings || !_settings->HasUnsaved())
        return;
    const engine::Input& input = engine::Input::Of(engine());
    // Any touch counts, not just the one on a slider, so a second finger resting elsewhere puts
    // off the store until it lifts as well.
    if (input.TouchCount() == 0 && !input.GetMouseButton(0))
        _settings->StoreUnsaved();
}

void SettingsOptions::Refresh() {
    if (!_settings)
        return;
    _refreshing = true;
    using MyServices::SoundType;
    if (aimSensitivitySlider)
        aimSensitivitySlider->SetValueWithoutNotify(_settings->AimSensitivity());
    if (soundVolumeSlider)
        soundVolumeSlider->SetValueWithoutNotify(_settings->Volume(SoundType::SFX));
    if (musicVolumeSlider)
        musicVolumeSlider->SetValueWithoutNotify(_settings->Volume(SoundType::Music));
    if (leftHandedToggle)
        leftHandedToggle->SetIsOnWithoutNotify(_settings->LeftHanded());
    if (reduceFlashesToggle)
        reduceFlashesToggle->SetIsOnWithoutNotify(_settings->ReduceFlashes());
    if (teamShapesToggle)
        teamShapesToggle->SetIsOnWithoutNotify(_settings->TeamShapes());
    if (incomingFireToggle)
        incomingFireToggle->SetIsOnWithoutNotify(_settings->IncomingFireWarning());
    if (strikeCameraToggle) {
        // The lock below hangs on a different setting from the value shown here, so a change to
        // reduced flashes has to come through Refresh for this switch to follow it.
        strikeCameraToggle->SetIsOnWithoutNotify(_settings->StrikeCameraChosen());
        // Ruled out while flashes and shake are reduced.
        strikeCameraToggle->interactable = !_settings->ReduceFlashes();
    }
    _refreshing = false;
}

} // namespace UI
