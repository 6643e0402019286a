/*
 * Builds the menu's bottom and top bars and switches between the sections behind them. Build
 * creates the objects, wires them into the screen and its button items, and leaves the changing
 * parts hidden or blank. Initialize then initializes the items, hooks up the daily reward button
 * and opens the second section. From there a press on an unlocked item reaches OpenSection, which
 * closes the old section, opens the new one, records it in _openedScreen and has the items redraw
 * from that value. Update keeps the daily reward dot in step with the saved data.
 */
#include "UI/Screens/Menu/MenuControlsScreen.h"

#include "Configs/UIGeneralConfig.h"
#include "Data/DataHolder.h"
#include "Menu/MenuManager.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialObject.h"
#include "UI/Misc/CurrenciesPanel.h"
#include "UI/Misc/RankPanel.h"
#include "UI/Misc/SettingsPanel.h"
#include "UI/Palette.h"
#include "UI/Screens/Menu/MenuControlButtonItem.h"
#include "UI/Shortcuts/ShortcutButton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"

namespace UI {
namespace {

using namespace engine::ui;

const engine::Color kBarColor{0.07f, 0.09f, 0.13f, 0.92f};
const engine::Color kSelectedColor = UI::Palette::kAccent;
const engine::Color kDeselectedColor{0.22f, 0.27f, 0.36f, 1.f};
// Buttons are 190 high and centred in the 230 high bar, which leaves 20 above and below them.
// MenuOperationScreen starts its upgrade rows at 250, so a taller bar would run into them.
constexpr float kBarHeight = 230.f;
constexpr engine::Vec2 kButtonSize{330.f, 190.f};
// Distance between button centres: with 330 wide buttons it leaves a gap of 22.
constexpr float kButtonSpacing = 352.f;
constexpr float kTopBarHeight = 150.f;
constexpr float kTopButton = 130.f;
constexpr float kTopMargin = 16.f;

// One row of the table below. unlockValue is a level when useLevels is true and otherwise a rank
// counted from 1, so Boosters opens at level 3 and Base at rank 2.
struct SectionLayout {
    const char* name;
    UI::ScreenType type;
    const char* title;
    const char* icon;
    int unlockValue;
    bool useLevels;
    // The tutorial whose first step points at this button.
    MyServices::TutorialType tutorial;
};

// Bar order: the middle one is the operation section the bar opens at start.
const SectionLayout kSections[] = {
    {"BoostersButton", ScreenType::MenuBoosters, "Boosters", "icon/flask", 3, true,
     MyServices::TutorialType::Unknown},
    {"OperationButton", ScreenType::MenuOperationScreen, "Operation", "icon/fighter-jet", 1, true,
     MyServices::TutorialType::StartGame},
    {"BaseButton", ScreenType::MenuBaseScreen, "Base", "icon/building", 2, false,
     MyServices::TutorialType::Base},
};

// Builds one button with its icon, selection strip, lock cover and dot, then hands them to a
// MenuControlButtonItem. x is the button's centre measured from the middle of the screen. Nothing
// here looks at the player's progress; the item's Init does that later.
MenuControlButtonItem* BuildSectionButton(engine::Transform& parent, const SectionLayout& layout, float x,
                                          Text* hint) {
    Button* button = Controls::PushButton(parent, layout.name, layout.title, kButtonSize, "shape/rounded");
    // Enter opens the operation section, and in it starts the operation.
    if (layout.type == ScreenType::MenuOperationScreen)
        ShortcutButton::Mark(*button, MyServices::InputAction::Primary);
    RectOf(*button)->Place({0.5f, 0.f}, {0.5f, 0.5f}, {x, kBarHeight * 0.5f}, kButtonSize);
    engine::Transform& root = button->transform();

    // PushButton has to supply a child named "Label" that carries a Text, because the result of
    // the lookup is used at once.
    Text* title = root.Find("Label")->gameObject().GetComponent<Text>();
    title->fontSize = 34;
    title->raycastTarget = false;
    RectOf(*title)->Place({0.5f, 0.f}, {0.5f, 0.f}, {0.f, 14.f}, {kButtonSize.x, 50.f});

    Image* icon = Controls::Picture(root, "Icon", layout.icon, engine::Colors::White, engine::Vec2(96.f));
    icon->raycastTarget = false;
    RectOf(*icon)->SetAnchoredPosition({0.f, 26.f});

    // Only while the section is open: a bright strip along the button's top edge.
    Image* selection = Controls::Picture(root, "Selection", "shape/rounded", engine::Colors::White,
                                         {kButtonSize.x - 40.f, 10.f});
    selection->raycastTarget = false;
    RectOf(*selection)->Place({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -8.f}, {kButtonSize.x - 40.f, 10.f});

    Image* locker =
        Controls::Picture(root, "Locker", "shape/rounded", engine::Color(0.f, 0.f, 0.f, 0.55f), kButtonSize);
    // The cover stretches over the whole button. It takes no raycasts, so a press on a locked
    // section still gets to the button, which answers with the shake and the hint.
    locker->raycastTarget = false;
    RectOf(*locker)->Stretch();
    // A child of the cover, so it shows and hides together with it. Init fills in the text.
    Text* unlock = Controls::Label(locker->transform(), "UnlockText", "", 30, TextAnchor::MiddleCenter,
                                   {kButtonSize.x, 44.f});
    unlock->raycastTarget = false;
    RectOf(*unlock)->Place({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -6.f}, {kButtonSize.x, 44.f});

    Image* dot = Controls::Picture(root, "Notification", "shape/circle",
                                   engine::Color(0.9f, 0.15f, 0.15f, 1.f), engine::Vec2(44.f));
    dot->raycastTarget = false;
    RectOf(*dot)->Place({1.f, 1.f}, {0.5f, 0.5f}, {-22.f, -22.f}, engine::Vec2(44.f));
    dot->gameObject().SetActive(false);

    // Stays null for a section without a tutorial, such as Boosters, and Init then skips it.
    engine::GameObject* anchor = nullptr;
    if (layout.tutorial != MyServices::TutorialType::Unknown) {
        // The hand's point: the button's icon, so the hand leaves its title readable.
        anchor = Controls::Element(root, "TutorialAnchor", engine::Vec2(0.f));
        RectOf(*anchor)->SetAnchoredPosition({0.f, 26.f});
        MyServices::TutorialObject::Mark(*anchor, layout.tutorial, 0, true);
    }

    auto* item = button->gameObject().AddComponent<MenuControlButtonItem>();
    item->tutorialAnchor = anchor;
    item->screenType = layout.type;
    item->title = layout.title;
    item->buttonSelectedSprite = "shape/rounded";
    item->buttonDeselectedSprite = "shape/rounded";
    item->buttonSelectedColor = kSelectedColor;
    item->buttonDeselectedColor = kDeselectedColor;
    item->iconSprite = layout.icon;
    item->iconImage = icon;
    item->button = button;
    item->lockerObject = &locker->gameObject();
    item->unlockText = unlock;
    item->titleText = title;
    item->notificationObj = &dot->gameObject();
    item->animationObjects = {&selection->gameObject()};
    item->unlockValue = layout.unlockValue;
    item->useLevels = layout.useLevels;
    item->hintText = hint;
    // Only the operation button gets a second title, since pressing it while its section is open
    // starts the mission. An empty startTitle on the others keeps their title fixed.
    if (layout.type == ScreenType::MenuOperationScreen)
        item->startTitle = "Start";
    return item;
}

// Along the top: the rank on the left; the balances, the daily rewards and the settings on the right.
void BuildTopBar(engine::Transform& parent, MenuControlsScreen& window) {
    Image* top = Controls::Picture(parent, "TopBar", "shape/rect", engine::Color(0.f, 0.f, 0.f, 0.35f),
                                   {0.f, kTopBarHeight});
    // The anchors span the full width, so the zero width in the size means exactly as wide as the
    // parent. The pivot at the top edge makes the bar hang down from there.
    RectOf(*top)->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    RectOf(*top)->SetPivot({0.5f, 1.f});
    RectOf(*top)->SetAnchoredPosition({0.f, 0.f});
    RectOf(*top)->SetSizeDelta({0.f, kTopBarHeight});
    engine::Transform& t = top->transform();

    RankPanel* rank = RankPanel::Build(t);
    auto* rankRect = RectOf(rank->gameObject());
    rankRect->Place({0.f, 0.5f}, {0.f, 0.5f}, {kTopMargin, 0.f}, rankRect->SizeDelta());

    // Running distance from the right edge to the next free spot. It starts at 16, so the settings
    // button is centred at -(16 + 65) = -81; it then grows by 130 + 16 to 162, which puts the
    // daily button at -227, and again to 308, where the right edge of the currencies panel lies.
    float right = kTopMargin;
    SettingsPanel* settings = SettingsPanel::Build(t);
    RectOf(settings->gameObject())
        ->Place({1.f, 0.5f}, {0.5f, 0.5f}, {-(right + kTopButton * 0.5f), 0.f}, engine::Vec2(kTopButton));
    right += kTopButton + kTopMargin;

    Button* daily =
        Controls::PushButton(t, "DailyRewardButton", "", engine::Vec2(kTopButton), "shape/circle");
    daily->gameObject().GetComponent<Image>()->color = kSelectedColor;
    RectOf(*daily)->Place({1.f, 0.5f}, {0.5f, 0.5f}, {-(right + kTopButton * 0.5f), 0.f},
                          engine::Vec2(kTopButton));
    Image* gift = Controls::Picture(daily->transform(), "Icon", "icon/gift", engine::Colors::White,
                                    engine::Vec2(kTopButton * 0.6f));
    gift->raycastTarget = false;
    Image* dot = Controls::Picture(daily->transform(), "Notification", "shape/circle",
                                   engine::Color(0.9f, 0.15f, 0.15f, 1.f), engine::Vec2(40.f));
    dot->raycastTarget = false;
    RectOf(*dot)->Place({1.f, 1.f}, {0.5f, 0.5f}, {-16.f, -16.f}, engine::Vec2(40.f));
    dot->gameObject().SetActive(false);
    right += kTopButton + kTopMargin;

    CurrenciesPanel* currencies = CurrenciesPanel::Build(
        t, "CurrenciesPanel", {MyServices::CurrencyID::Cash, MyServices::CurrencyID::Gem}, true);
    auto* currenciesRect = RectOf(currencies->gameObject());
    currenciesRect->Place({1.f, 0.5f}, {1.f, 0.5f}, {-right, 0.f}, currenciesRect->SizeDelta());

    window.dailyRewardButton = daily;
    window.dailyRewardNotification = &dot->gameObject();
}

} // namespace

// The component is added before BuildTopBar and the section buttons, because both store their
// results in it.
void MenuControlsScreen::Build(engine::GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    // The bar's background keeps taps between the buttons from reaching the scene behind; the root
    // itself takes none, so the rest of the screen stays free.
    Image* bar = Controls::Picture(root.transform(), "Bar", "shape/rect", kBarColor, {0.f, kBarHeight});
    RectOf(*bar)->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    RectOf(*bar)->SetPivot({0.5f, 0.f});
    RectOf(*bar)->SetAnchoredPosition({0.f, 0.f});
    RectOf(*bar)->SetSizeDelta({0.f, kBarHeight});

    // Above the bar, on a plate of its own so it reads clearly over whatever is behind it for the
    // moment it shows: what a pressed locked section needs.
    Image* plate =
        Controls::Picture(root.transform(), "LockedHint", "shape/rounded", kBarColor, {760.f, 80.f});
    plate->raycastTarget = false;
    RectOf(*plate)->Place({0.5f, 0.f}, {0.5f, 0.f}, {0.f, kBarHeight + 16.f}, {760.f, 80.f});
    Text* hint = Controls::Label(plate->transform(), "Text", "", 40, TextAnchor::MiddleCenter, {740.f, 70.f});
    hint->raycastTarget = false;
    // Starts hidden. The text has to stay a direct child of this plate, as the items show and hide
    // the text's parent.
    plate->gameObject().SetActive(false);

    auto* window = root.AddComponent<MenuControlsScreen>();
    BuildTopBar(root.transform(), *window);
    // Starting one spacing to the left centres three buttons, at -352, 0 and 352. A different
    // number of sections needs another start value.
    float x = -kButtonSpacing;
    for (const SectionLayout& layout : kSections) {
        window->menuControlButtons.push_back(BuildSectionButton(root.transform(), layout, x, hint));
        x += kButtonSpacing;
    }
}

const Configs::MenuControlsScreenConfig* MenuControlsScreen::Config() const {
    return uiGeneralConfig ? &uiGeneralConfig->menuControlsScreenConfig : nullptr;
}

// The items are initialized before the first OpenSection, because opening a section redraws them
// and that needs their screen and unlock state. This first opening calls OpenSection directly and
// so skips the unlock check made in OnButtonPressed.
void MenuControlsScreen::Initialize() {
    UIScreenAnimated::Initialize();
    _menuManager = engine().FindObjectOfType<Menu::MenuManager>();
    for (MenuControlButtonItem* item : menuControlButtons)
        item->Init(*this);
    if (dailyRewardButton)
        dailyRewardButton->onClick.AddListener(
            LifeToken(), [this] { screensService->Open(ScreenType::DailyRewardsScreen, nullptr, nullptr); });
    UpdateDailyRewardNotification();
    if (menuControlButtons.size() > 1)
        OpenSection(*menuControlButtons[1]);
    else
        engine::Log::Error("The menu's controls bar needs its operation button second, it has {0} buttons",
                           menuControlButtons.size());
}

// Switches sections, or starts the mission if the operation section is asked for while it is open.
// From Boosters, a press on Operation closes Boosters and opens the operation section; a second
// press closes that and flies to the mission.
void MenuControlsScreen::OpenSection(MenuControlButtonItem& item) {
    const UI::ScreenType opened = _openedScreen;
    // Pressing the button of the open section does nothing, except for the operation section,
    // whose second press must get through to the mission start.
    if (opened != ScreenType::MenuOperationScreen && opened == item.screenType)
        return;
    // Nothing is open yet on the first call from Initialize, so there is nothing to close.
    if (opened != ScreenType::Unknown) {
        screensService->Close(opened, true, nullptr, false);
        if (opened == ScreenType::MenuOperationScreen && item.screenType == ScreenType::MenuOperationScreen) {
            if (_menuManager)
                _menuManager->FlyToMission();
            else
                engine::Log::Error("There is no menu manager to start the mission");
            screensService->CloseAll();
            return;
        }
    }
    // Runs with the old section before the new one opens, so leaving the base calls ExitBase
    // first. The mission start above returns earlier, but there the old section is the operation
    // one, for which OnClose does nothing.
    OnClose(opened);
    screensService->Open(item.screenType, nullptr, nullptr);
    // Has to be set before UpdateControls, because the items compare their own type with
    // OpenedScreen to draw themselves as open.
    _openedScreen = item.screenType;
    UpdateControls();
    OnOpen(item.screenType);
}

void MenuControlsScreen::Update() {
    // The day may change, or today's reward be taken, while the bar is up.
    UpdateDailyRewardNotification();
}

// The dot shows while saved data exists and today's reward is unclaimed; without saved data it is
// hidden.
void MenuControlsScreen::UpdateDailyRewardNotification() {
    if (!dailyRewardNotification || !dataService)
        return;
    const Data::DataHolder* holder = dataService->GetDataHolder();
    const bool waiting = holder && !holder->dailyRewardData.claimedToday;
    // This runs on every Update, so the object is switched only when its state really changes.
    if (dailyRewardNotification->ActiveSelf() != waiting)
        dailyRewardNotification->SetActive(waiting);
}

void MenuControlsScreen::UpdateControls() {
    for (MenuControlButtonItem* item : menuControlButtons)
        item->UpdateItem();
}

MenuControlButtonItem* MenuControlsScreen::GetMenuControlButton(UI::ScreenType type) const {
    for (MenuControlButtonItem* item : menuControlButtons)
        if (item->screenType == type)
            return item;
    return nullptr;
}

// Pairs with OnClose: entering the base section calls EnterBase, and switching away from it calls
// ExitBase. Without a menu manager both do nothing.
void MenuControlsScreen::OnOpen(UI::ScreenType type) {
    if (type == ScreenType::MenuBaseScreen && _menuManager)
        _menuManager->EnterBase();
}

void MenuControlsScreen::OnClose(UI::ScreenType type) {
    if (type == ScreenType::MenuBaseScreen && _menuManager)
        _menuManager->ExitBase();
}

} // namespace UI
