/*
 * Shows the base section's title and hint, and keeps the base tutorial's marker on the radar unit.
 * Build makes the title plate and an empty marker object, Initialize finds what the marker should
 * follow, and Update shows or hides the plate by asking the screens service whether a unit window
 * is open.
 */
#include "UI/Screens/Base/MenuBaseScreen.h"

#include "GameplayCore/Base/BaseUnit.h"
#include "GameplayCore/Base/BaseUnitRoot.h"
#include "Global/AdPlacement.h"
#include "Menu/MenuManager.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/Tutorials/TutorialObject.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "UI/Misc/WorldPointTracker.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Selectable.h"

namespace UI {

void MenuBaseScreen::Build(engine::GameObject& root) {
    using namespace engine::ui;
    root.AddComponent<RectTransform>()->Stretch();
    engine::Transform& t = root.transform();
    Image* plate = Controls::Picture(t, "TitlePlate", "shape/rounded",
                                     engine::Color(0.07f, 0.09f, 0.13f, 0.8f), {760.f, 190.f});
    // The plate and its texts take no raycasts, so a tap on them can reach a unit behind.
    plate->raycastTarget = false;
    // Above the controls bar below it (230 points tall).
    RectOf(*plate)->Place({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 270.f}, {760.f, 190.f});
    Text* title = Controls::Label(plate->transform(), "Title", "Home Base", 72, TextAnchor::MiddleCenter,
                                  {740.f, 100.f});
    title->fontStyle = Text::FontStyle::Bold;
    title->raycastTarget = false;
    RectOf(*title)->SetAnchoredPosition({0.f, 36.f});
    Text* hint = Controls::Label(plate->transform(), "Hint", "Tap a unit to build it or collect its XP", 36,
                                 TextAnchor::MiddleCenter, {740.f, 60.f});
    hint->raycastTarget = false;
    hint->color = engine::Color(0.75f, 0.85f, 1.f, 1.f);
    RectOf(*hint)->SetAnchoredPosition({0.f, -46.f});
    // Draws nothing: the tutorial's hand comes to it.
    engine::GameObject* unit = Controls::Element(t, "TutorialUnit", engine::Vec2(0.f));
    auto* tracker = unit->AddComponent<WorldPointTracker>();
    // Step 1 leads the player to the unit; step 2 is marked on the build button of
    // BaseUnitPurchaseScreen.
    MyServices::TutorialObject::Mark(*unit, MyServices::TutorialType::Base, 1, true);
    auto* window = root.AddComponent<MenuBaseScreen>();
    window->tutorialUnit = tracker;
    window->titlePlate = &plate->gameObject();
}

void MenuBaseScreen::Initialize() {
    UIScreenAnimated::Initialize();
    if (tutorialUnit) {
        // The unit's open button on its floating canvas, which is what the player taps.
        auto* menu = engine().FindObjectOfType<Menu::MenuManager>();
        // Each lookup passes null on: no menu manager means no radar, and no radar means no unit
        // root.
        GameplayCore::BaseUnit* radar = menu ? menu->GetBaseUnit(GameplayCore::BaseUnitType::Radar) : nullptr;
        GameplayCore::BaseUnitRoot* root =
            radar ? radar->gameObject().GetComponentInChildren<GameplayCore::BaseUnitRoot>(true) : nullptr;
        // Goes from the most exact target to the least: the open button, then the radar object
        // itself. With neither, the marker is switched off, so it does not point at an arbitrary
        // place.
        if (root && root->openButton)
            tutorialUnit->Track(&root->openButton->gameObject());
        else if (radar)
            tutorialUnit->Track(&radar->gameObject());
        else
            tutorialUnit->gameObject().SetActive(false);
    }
    // Requested last, when the marker is already set up; nothing here depends on whether an
    // advertisement is shown.
    if (auto* ads = Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().adManager())
        ads->ShowInterstitialAd(Global::AdPlacement::interPopup);
}

// Polls the windows instead of listening for them, so the plate follows both their opening and
// their closing.
void MenuBaseScreen::Update() {
    if (!titlePlate || !screensService)
        return;
    const bool unitInFocus = screensService->GetWindow(ScreenType::BaseUnitActiveScreen) ||
                             screensService->GetWindow(ScreenType::BaseUnitPurchaseScreen);
    // The plate should be active exactly when no unit window is open, so equal values mean it is
    // in the wrong state. With a window open and the plate active, true == true hides it; the next
    // call finds false == true and leaves it alone.
    if (titlePlate->ActiveSelf() == unitInFocus)
        titlePlate->SetActive(!unitInFocus);
}

} // namespace UI
