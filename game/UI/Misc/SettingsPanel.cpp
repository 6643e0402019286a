/*
 * Builds a gear button with a sliding plate of mute switches and runs it against the audio
 * service. BuildOn makes the objects, the animator and the component, and hands the component its
 * pointers; Init then finds the services and attaches the click listeners. The gear flips _isOpen,
 * which drives the animator's "Open" flag. A press on a mute switch changes the flag in the audio
 * service, and UpdateSoundSetting reads it back to redraw both switches. No copy of the mute state
 * is kept here, which is how several panels can agree.
 */
#include "UI/Misc/SettingsPanel.h"

#include "Configs/AudioPackConfig.h"
#include "Configs/MainGameConfig.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "UI/Misc/SettingsOptions.h"
#include "UI/Palette.h"
#include "UI/Screens/Menu/MenuSprites.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"

namespace UI {
namespace settings_panel {

using namespace engine::ui;

const engine::Color kGearColor = UI::Palette::kSecondaryButton;
const engine::Color kPlateColor{0.07f, 0.09f, 0.13f, 1.f};
const engine::Color kOnColor{0.20f, 0.62f, 0.30f, 1.f};
const engine::Color kOffColor{0.45f, 0.18f, 0.18f, 1.f};
constexpr float kSwitchSize = 112.f;
constexpr float kRowHeight = 160.f;
constexpr float kPlateWidth = 190.f;
constexpr float kPlatePadding = 16.f;
constexpr float kGap = 12.f;

// One switch of the plate: a round button with its picture and a line of words beneath.
Button* SwitchButton(engine::Transform& plate, const char* name, float top, Text*& words) {
    Button* button = Controls::PushButton(plate, name, "", engine::Vec2(kSwitchSize), "shape/circle");
    // For the first switch `top` is 16: the button covers 16 to 128 and its words 130 to 166. The
    // second row starts at 176, so 10 units stay free between them.
    RectOf(*button)->Place({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -top}, engine::Vec2(kSwitchSize));
    // ShowSwitch looks this child up by the name "Icon" to change its sprite, so both places must
    // use the same name. The sprite given here is just a starting picture.
    Image* icon = Controls::Picture(button->transform(), "Icon", "icon/volume-up", engine::Colors::White,
                                    engine::Vec2(70.f));
    // The picture and the words take no touches, so they cannot block the button they decorate.
    icon->raycastTarget = false;
    words = Controls::Label(plate, std::string(name) + "Text", "", 26, TextAnchor::MiddleCenter,
                            {kPlateWidth, 36.f});
    words->raycastTarget = false;
    RectOf(*words)->Place({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -(top + kSwitchSize + 2.f)}, {kPlateWidth, 36.f});
    return button;
}

} // namespace settings_panel

SettingsPanel* SettingsPanel::Build(engine::Transform& parent, const std::string& name) {
    return BuildOn(*engine::ui::Controls::Element(parent, name, engine::Vec2(kSize)));
}

SettingsPanel* SettingsPanel::BuildOn(engine::GameObject& root) {
    using namespace settings_panel;
    // A root that already has a RectTransform keeps its own size; one without gets the gear's
    // size. This has to come first, as the children are laid out against that rectangle.
    if (!RectOf(root))
        root.AddComponent<RectTransform>()->SetSizeDelta(engine::Vec2(kSize));
    engine::Transform& t = root.transform();

    // The plate hangs from just below the gear when open; shut, it hides behind the gear, see-through
    // (and so out of reach of touches).
    const float plateHeight = kPlatePadding * 2.f + kRowHeight * 2.f;
    Image* plate = Controls::Picture(t, "Panel", "shape/rounded", kPlateColor, {kPlateWidth, plateHeight});
    // Right-aligned with the gear, which usually sits at the right edge of the screen.
    RectOf(*plate)->Place({1.f, 0.5f}, {1.f, 1.f}, {0.f, 0.f}, {kPlateWidth, plateHeight});
    auto* group = plate->gameObject().AddComponent<CanvasGroup>();
    Text* soundWords = nullptr;
    Text* musicWords = nullptr;
    Button* sound = SwitchButton(plate->transform(), "SoundButton", kPlatePadding, soundWords);
    Button* music = SwitchButton(plate->transform(), "MusicButton", kPlatePadding + kRowHeight, musicWords);
    // Aim, volumes and the comfort switches hang to the left of the two switches, in the same plate's
    // slide and fade.
    SettingsOptions::Build(plate->transform());

    auto* animator = plate->gameObject().AddComponent<Animator>();
    // Starts false to match _isOpen. ChangePanelState sets this flag by name, and the tracks below
    // refer to the two states by name, so a renamed flag or state must be changed in each place.
    animator->AddBool("Open", false);
    animator->AddState("Closed", "Open", false);
    animator->AddState("Opened", "Open", true);
    // The plate hangs by its top edge from the root's middle line. Open, it moves down 65 + 12 =
    // 77, which is half the gear plus a gap, so it ends up 12 below the gear's lower edge.
    animator->AddAnchoredPositionTrack(RectOf(*plate),
                                       {{"Closed", {0.f, 0.f}}, {"Opened", {0.f, -(kSize * 0.5f + kGap)}}});
    animator->AddAlphaTrack(group, {{"Closed", 0.f}, {"Opened", 1.f}});
    // The pause overlay shows this panel while the game clock stands still.
    animator->useUnscaledTime = true;

    // Drawn after the plate, so the gear stays on top of it as it slides.
    Button* gear = Controls::PushButton(t, "OpenButton", "", engine::Vec2(kSize), "shape/circle");
    gear->gameObject().GetComponent<Image>()->color = kGearColor;
    Image* cog = Controls::Picture(gear->transform(), "Icon", "icon/cog", engine::Colors::White,
                                   engine::Vec2(kSize * 0.62f));
    cog->raycastTarget = false;

    auto* panel = root.AddComponent<SettingsPanel>();
    // Init skips a null button and ShowSwitch a null button or text, so a layout may leave some of
    // these out.
    panel->animator = animator;
    panel->openButton = gear;
    panel->soundSettingButton = sound;
    panel->musicSettingButton = music;
    panel->soundSettingText = soundWords;
    panel->musicSettingText = musicWords;
    return panel;
}

void SettingsPanel::RegisterTemplate(engine::Engine& engine) {
    engine.RegisterTemplate(kTemplate, [](engine::GameObject& root) { BuildOn(root); });
}

void SettingsPanel::Init() {
    // Start calls this, and other code may call it sooner. A second pass would add the listeners
    // twice, and one click on the gear would then open and shut the panel at once.
    if (_initialized)
        return;
    _initialized = true;
    auto& services = Infrastructure::AllServices::Container();
    _audioService = services.Single<MyServices::AudioService>();
    auto* data = services.Single<MyServices::StaticDataService>();
    // Points into the main config rather than copying it, so that config must outlive the panel.
    _audioPackConfig =
        data && data->GetMainGameConfig() ? &data->GetMainGameConfig()->audioPackConfig : nullptr;
    // From here on nothing is attached without the service, the gear's click included, so the
    // panel stays shut unless ChangePanelState is called directly.
    if (!_audioService) {
        engine::Log::Error("The settings panel needs the audio service");
        return;
    }
    if (soundSettingButton)
        soundSettingButton->onClick.AddListener(LifeToken(), [this] { OnSoundSettingPressed(); });
    if (musicSettingButton)
        musicSettingButton->onClick.AddListener(LifeToken(), [this] { OnMusicSettingPressed(); });
    if (openButton)
        openButton->onClick.AddListener(LifeToken(), [this] { ChangePanelState(); });
    // Another panel (the pause overlay's) may change the same flags.
    _audioService->soundMuteChanged.AddListener(LifeToken(), [this] { UpdateSoundSetting(); });
    // Shows the current flags at once, since the listener runs only on later changes.
    UpdateSoundSetting();
}

void SettingsPanel::ChangePanelState() {
    _isOpen = !_isOpen;
    if (animator)
        animator->SetBool("Open", _isOpen);
}

void SettingsPanel::OnSoundSettingPressed() {
    if (!_audioService)
        return;
    using MyServices::SoundType;
    // Flips whatever the service holds now, so a mute changed from another panel is taken into
    // account.
    _audioService->SetMute(SoundType::SFX, !_audioService->IsSoundTypeMuted(SoundType::SFX));
    // Redraws at once without relying on the listener. Running twice does no harm, as the redraw
    // only reads the flags.
    UpdateSoundSetting();
}

void SettingsPanel::OnMusicSettingPressed() {
    if (!_audioService)
        return;
    using MyServices::SoundType;
    _audioService->SetMute(SoundType::Music, !_audioService->IsSoundTypeMuted(SoundType::Music));
    UpdateSoundSetting();
}

void SettingsPanel::UpdateSoundSetting() {
    // Without the sprite names neither switch is redrawn, though presses still change the mute
    // flags.
    if (!_audioService || !_audioPackConfig)
        return;
    ShowSwitch(soundSettingButton, soundSettingText, MyServices::SoundType::SFX,
               _audioPackConfig->soundSettingOn, _audioPackConfig->soundSettingOff, "Sound");
    ShowSwitch(musicSettingButton, musicSettingText, MyServices::SoundType::Music,
               _audioPackConfig->musicSettingOn, _audioPackConfig->musicSettingOff, "Music");
}

void SettingsPanel::ShowSwitch(engine::ui::Button* button, engine::ui::Text* text, MyServices::SoundType type,
                               const std::string& onSprite, const std::string& offSprite,
                               const char* what) const {
    // One flag picks the colour, the sprite and the words, so they cannot disagree: muted effects
    // give the dark red button, the off sprite and "Sound off". The caller has already checked
    // that the service is there.
    const bool muted = _audioService->IsSoundTypeMuted(type);
    if (button) {
        if (auto* image = button->gameObject().GetComponent<engine::ui::Image>())
            image->color = muted ? settings_panel::kOffColor : settings_panel::kOnColor;
        if (engine::Transform* icon = button->transform().Find("Icon"))
            if (auto* picture = icon->gameObject().GetComponent<engine::ui::Image>())
                SetSpriteIfKnown(*picture, muted ? offSprite : onSprite, {});
    }
    if (text)
        text->text = std::string(what) + (muted ? " off" : " on");
}

} // namespace UI
