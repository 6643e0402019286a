/*
 * Builds the cockpit overlay in code and passes the screen's life cycle on to the
 * AircraftBaseScreen it creates. Build lays out the widgets and stores them in that component's
 * fields. Later OnDataSet keeps the aircraft data, and Initialize hands it to Init, so the data
 * has to arrive before Initialize. Hide lets the component drop its health listener before the
 * base class hides the screen.
 */
#include "UI/Screens/Aircraft/AircraftScreen.h"

#include "MyServices/Tutorials/TutorialObject.h"
#include "UI/Misc/HandedLayout.h"
#include "UI/Screens/Aircraft/AircraftBaseScreen.h"
#include "UI/Screens/Aircraft/AircraftScreenData.h"
#include "UI/Shortcuts/ShortcutButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"

namespace UI {
namespace {

using namespace engine::ui;

// Alpha is zero so the view starts clear; DamageFlash changes only the alpha and keeps this red.
const engine::Color kFlashColor{0.85f, 0.05f, 0.02f, 0.f};
const engine::Color kBarBack{0.f, 0.f, 0.f, 0.55f};
const engine::Color kBarFill{0.30f, 0.85f, 0.35f, 1.f};
const engine::Color kReloadShade{0.f, 0.f, 0.f, 0.55f};

// Pictures made here take no touches, so they cannot block a button or the steering beneath them.
Image* Decoration(engine::Transform& parent, const char* name, const std::string& sprite, engine::Color color,
                  engine::Vec2 size) {
    Image* image = Controls::Picture(parent, name, sprite, color, size);
    image->raycastTarget = false;
    return image;
}

} // namespace

// The root must already carry an AircraftScreen, because the last step writes to it without a
// check.
void AircraftScreen::Build(engine::GameObject& root, engine::Color accent,
                           const std::string& crossHairSprite) {
    root.AddComponent<RectTransform>()->Stretch();
    engine::Transform& t = root.transform();
    auto* base = root.AddComponent<AircraftBaseScreen>();

    // The red flash covers the whole view but never takes a touch: the player keeps steering through it.
    Image* flash = Decoration(t, "DamageTaken", "shape/rect", kFlashColor, {100.f, 100.f});
    RectOf(*flash)->Stretch();
    base->damageTakenImage = flash;

    // The cross-hair sits where the camera looks: the middle of the screen.
    Image* aim =
        Decoration(t, "AimPoint", crossHairSprite, engine::Color(1.f, 1.f, 1.f, 0.9f), {190.f, 190.f});
    Decoration(aim->transform(), "Dot", "shape/circle", engine::Color(1.f, 0.25f, 0.2f, 0.95f), {18.f, 18.f});
    base->aimPoint = RectOf(*aim);

    Image* hpBack = Decoration(t, "HpBar", "shape/rounded", kBarBack, {460.f, 46.f});
    RectOf(*hpBack)->Place({0.f, 1.f}, {0.f, 1.f}, {120.f, -330.f}, {460.f, 46.f});
    Image* heart = Decoration(hpBack->transform(), "Heart", "icon/heart",
                              engine::Color(1.f, 0.35f, 0.35f, 1.f), {64.f, 64.f});
    // The bar reaches 230 to the left of its middle, and the heart, 64 wide, spans 238 to 302, so
    // 8 units stay free between them.
    RectOf(*heart)->SetAnchoredPosition({-270.f, 0.f});
    Image* hpFill = Decoration(hpBack->transform(), "HpBarFill", "shape/rect", kBarFill, {440.f, 30.f});
    // The fill amount set by the base screen shows only on an image of the Filled type. The fill
    // is smaller than its back, leaving a rim of 10 at the sides and 8 above and below.
    hpFill->type = Image::Type::Filled;
    hpFill->fillMethod = Image::FillMethod::Horizontal;
    base->hpBarFill = hpFill;

    Button* drop = Controls::PushButton(t, "DropButton", "", {300.f, 300.f}, "shape/circle");
    drop->gameObject().GetComponent<Image>()->color = accent;
    RectOf(*drop)->Place({1.f, 0.f}, {1.f, 0.f}, {-70.f, 280.f}, {300.f, 300.f});
    base->dropButton = drop;
    ShortcutButton::Mark(*drop, MyServices::InputAction::Fire, true, {0.15f, 0.85f});
    base->dropAmmoImage =
        Decoration(drop->transform(), "AmmoImage", "icon/bomb", engine::Colors::White, {150.f, 150.f});
    // The reload group is a child of the fire button, so it follows when the button changes sides.
    engine::GameObject* reload = Controls::Element(drop->transform(), "Reload", {300.f, 300.f});
    base->reloadCanvasGroup = reload->AddComponent<engine::ui::CanvasGroup>();
    // The shade and ring lie over the button, and the group must let touches through to it.
    base->reloadCanvasGroup->blocksRaycasts = false;
    Decoration(reload->transform(), "Shade", "shape/circle", kReloadShade, {300.f, 300.f});
    Image* ring =
        Decoration(reload->transform(), "ReloadFill", "shape/ring", engine::Colors::White, {290.f, 290.f});
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    base->reloadFillImage = ring;

    Button* nightVision =
        Controls::PushButton(t, "NightVisionButton", "", {170.f, 170.f}, "ui/night_vision_off");
    // Both buttons are centred 220 from the right edge: 70 + 150 for the fire button, 135 + 85 for
    // this one. The fire button ends at a height of 580, which leaves a gap of 80.
    RectOf(*nightVision)->Place({1.f, 0.f}, {1.f, 0.f}, {-135.f, 660.f}, {170.f, 170.f});
    base->nightVisionButton = nightVision;
    // The night-vision tutorial's hand comes to the middle of the switch (the button's own point is its
    // corner). The switch is only on from the level that offers night vision.
    engine::GameObject* anchor = Controls::Element(nightVision->transform(), "TutorialAnchor");
    RectOf(*anchor)->Stretch();
    MyServices::TutorialObject::Mark(*anchor, MyServices::TutorialType::NightVision, 0, true);
    ShortcutButton::Mark(*nightVision, MyServices::InputAction::NightVision, true, {0.f, 1.f});

    // The fire button and the night-vision switch go to the left edge for left-handed players.
    auto* handed = root.AddComponent<HandedLayout>();
    handed->Add(RectOf(*drop));
    handed->Add(RectOf(*nightVision));

    root.GetComponent<AircraftScreen>()->baseScreen = base;
}

void AircraftScreen::OnDataSet(std::shared_ptr<ScreenData> dataToSet) {
    // Data of another type becomes null, and Init accepts that as having no aircraft.
    _aircraftScreenData = std::dynamic_pointer_cast<AircraftScreenData>(dataToSet);
}

void AircraftScreen::Initialize() {
    UIScreenAnimated::Initialize();
    if (baseScreen)
        baseScreen->Init(_aircraftScreenData);
}

engine::Task AircraftScreen::Hide() {
    // Done first, so that hits during the hiding no longer move the bar.
    if (baseScreen)
        baseScreen->OnHide();
    return UIScreenAnimated::Hide();
}

} // namespace UI
