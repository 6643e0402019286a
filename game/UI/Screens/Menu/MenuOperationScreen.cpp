/*
 * Shows the active aircraft's title, upgrade rows, required rank and extra cash button, and lets
 * the player step through the aircraft. ChangeAircraft is the centre: it picks an aircraft, makes
 * it active, then rebuilds the rows and refreshes the title, arrows and locked part, all of which
 * read the active aircraft back from the services. Update compares the cash balance with the one
 * the rows were last refreshed for and refreshes them when it differs. A rewarded advertisement
 * adds cash and starts a coroutine that plays the burst and removes the button. Initialize has to
 * find its services before any of this can work.
 */
#include "UI/Screens/Menu/MenuOperationScreen.h"

#include "Configs/AircraftConfig.h"
#include "Configs/MainGameConfig.h"
#include "Configs/UIGeneralConfig.h"
#include "Configs/UpgradesPackConfig.h"
#include "Data/DataHolder.h"
#include "Global/AdPlacement.h"
#include "Global/GlobalVariables.h"
#include "Helpers/UIHelper.h"
#include "Infrastructure/AllServices.h"
#include "Menu/MenuManager.h"
#include "MyServices/Aircrafts/AircraftsService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialObject.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "UI/Palette.h"
#include "UI/Screens/Menu/UpgradeItem.h"
#include "engine/ads/AdService.h"
#include "engine/core/GameObject.h"
#include "engine/json/Enum.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <fmt/format.h>

namespace UI {
namespace {

using namespace engine::ui;

// The layout is made for a 9:16 canvas.
constexpr float kDesignAspect = 0.5625f;
// Keeps the rows from growing without limit on wide screens; see UpgradesScale.
constexpr float kMaxUpgradesScale = 1.2f;
// Bottom edge of the rows, 20 above the 230 high bar of MenuControlsScreen. Change the two
// together.
constexpr float kUpgradesBottom = 250.f;
constexpr engine::Vec2 kUpgradesSize{960.f, 640.f};
constexpr float kRankPlateGap = 16.f;
constexpr float kCollectSeconds = 0.5f;
constexpr float kBurstSeconds = 0.6f;
const engine::Color kArrowColor = UI::Palette::kSecondaryButton;

Button* ArrowButton(engine::Transform& parent, const char* name, const char* icon, float x) {
    Button* button = Controls::PushButton(parent, name, "", engine::Vec2(150.f), "shape/circle");
    button->gameObject().GetComponent<Image>()->color = kArrowColor;
    RectOf(*button)->SetAnchoredPosition({x, 330.f});
    Image* glyph =
        Controls::Picture(button->transform(), "Icon", icon, engine::Colors::White, engine::Vec2(80.f));
    glyph->raycastTarget = false;
    return button;
}

} // namespace

void MenuOperationScreen::Build(engine::GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    engine::Transform& t = root.transform();

    Text* title = Controls::Label(t, "Title", "", 76, TextAnchor::MiddleCenter, {1000.f, 110.f});
    title->fontStyle = Text::FontStyle::Bold;
    title->raycastTarget = false;
    // The title hangs from 170 below the top edge, which clears the 150 high top bar of
    // MenuControlsScreen by 20.
    RectOf(*title)->Place({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -170.f}, {1000.f, 110.f});

    Button* prev = ArrowButton(t, "PrevButton", "icon/chevron-left", -430.f);
    Button* next = ArrowButton(t, "NextButton", "icon/chevron-right", 430.f);

    engine::GameObject* rank = Controls::Element(t, "RequiredRank", {520.f, 120.f});
    // A starting position only: SpawnUpgrades moves the plate once it knows how high the rows are.
    RectOf(*rank)->SetAnchoredPosition({0.f, 120.f});
    Image* rankBack = rank->AddComponent<Image>();
    rankBack->SetSprite("shape/rounded");
    rankBack->color = engine::Color(0.f, 0.f, 0.f, 0.6f);
    Image* rankLock = Controls::Picture(rank->transform(), "LockIcon", "icon/lock", engine::Colors::White,
                                        engine::Vec2(72.f));
    rankLock->raycastTarget = false;
    RectOf(*rankLock)->SetAnchoredPosition({-170.f, 0.f});
    Text* rankText = Controls::Label(rank->transform(), "RequiredRankText", "", 52, TextAnchor::MiddleCenter,
                                     {340.f, 100.f});
    rankText->raycastTarget = false;
    RectOf(*rankText)->SetAnchoredPosition({50.f, 0.f});

    Button* ad = Controls::PushButton(t, "ExtraCashAdButton", "", {300.f, 120.f}, "shape/rounded");
    ad->gameObject().GetComponent<Image>()->color = UI::Palette::kAccent;
    RectOf(*ad)->Place({1.f, 1.f}, {1.f, 1.f}, {-40.f, -330.f}, {300.f, 120.f});
    Text* amount = ad->transform().Find("Label")->gameObject().GetComponent<Text>();
    amount->raycastTarget = false;
    amount->fontSize = 44;
    // The larger left inset keeps the amount clear of the camera icon on that side.
    RectOf(*amount)->Stretch({90.f, 0.f}, {-10.f, 0.f});
    Image* adIcon = Controls::Picture(ad->transform(), "AdIcon", "icon/video-camera", engine::Colors::White,
                                      engine::Vec2(60.f));
    adIcon->raycastTarget = false;
    RectOf(*adIcon)->SetAnchoredPosition({-95.f, 0.f});

    Image* burst = Controls::Picture(t, "ExtraCashGot", "icon/money", engine::Color(0.4f, 1.f, 0.5f, 1.f),
                                     engine::Vec2(200.f));
    burst->raycastTarget = false;
    // Centred on the advertisement button. That button's top right corner is at (-40, -330) and it
    // measures 300 by 120, so its centre is (-40 - 150, -330 - 60) = (-190, -390). Moving or
    // resizing the button means working this out again.
    RectOf(*burst)->Place({1.f, 1.f}, {0.5f, 0.5f}, {-190.f, -390.f}, engine::Vec2(200.f));
    burst->gameObject().SetActive(false);

    // Rows stack up from just above the bottom bar; the holder scales about its bottom edge.
    engine::GameObject* upgrades = Controls::Element(t, "Upgrades", kUpgradesSize);
    RectOf(*upgrades)->Place({0.5f, 0.f}, {0.5f, 0.f}, {0.f, kUpgradesBottom}, kUpgradesSize);
    auto* column = upgrades->AddComponent<VerticalLayoutGroup>();
    column->spacing = 14.f;
    column->childAlignment = TextAnchor::LowerCenter;
    // Without forced expansion the rows aren't spread out to fill the holder, and SpawnUpgrades
    // relies on that when it adds up their heights to place the rank plate.
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;

    Image* fingers = Controls::Picture(t, "TutorialUpgradeFingers", "icon/hand-pointer-o",
                                       engine::Colors::White, engine::Vec2(120.f));
    fingers->raycastTarget = false;
    RectOf(*fingers)->Place({0.5f, 0.f}, {0.5f, 0.5f}, {340.f, kUpgradesBottom + 40.f}, engine::Vec2(120.f));
    fingers->gameObject().SetActive(false);

    auto* window = root.AddComponent<MenuOperationScreen>();
    window->prevButton = prev;
    window->nextButton = next;
    window->titleText = title;
    window->upgradesHolder = upgrades;
    window->requiredRankObj = rank;
    window->requiredRankText = rankText;
    window->extraCashAdButton = ad;
    window->extraCashAmountText = amount;
    window->tutorialUpgradeFingers = &fingers->gameObject();
    window->extraCashGot = &burst->gameObject();
}

// requiredRank counts from 1 and the saved rank from 0. With requiredRank 3, index 1 gives 2 < 3
// and is locked, while index 2 gives 3 < 3 and is open. A fake aircraft is locked at any rank.
bool MenuOperationScreen::IsLocked(const Configs::AircraftConfig& config, int currentRankIndex) {
    return currentRankIndex + 1 < config.requiredRank || config.isFake;
}

// Scales the rows by the screen's width to height ratio relative to the design. 9:16 gives 1, a
// narrower 9:18 gives 0.5 / 0.5625, about 0.89, and 3:4 would give 1.33 but is held at 1.2.
float MenuOperationScreen::UpgradesScale(float aspectRatio) {
    return std::min(aspectRatio / kDesignAspect, kMaxUpgradesScale);
}

const Configs::AircraftConfig* MenuOperationScreen::CurrentAircraftConfig() const {
    return _aircraftsService ? _aircraftsService->GetActiveAircraftConfig() : nullptr;
}

// Returns -1 without the service, an index that ChangeAircraft clamps to the first aircraft.
int MenuOperationScreen::ActiveAircraftIndex() const {
    return _aircraftsService ? _aircraftsService->GetActiveAircraftIndex() : -1;
}

// A missing configuration or missing saved data counts as locked, so neither upgrades nor the
// advertisement are offered on an unknown aircraft.
bool MenuOperationScreen::IsActiveAircraftLocked() const {
    const Configs::AircraftConfig* config = CurrentAircraftConfig();
    const Data::DataHolder* holder = dataService ? dataService->GetDataHolder() : nullptr;
    return !config || !holder || IsLocked(*config, holder->currentRankIndex);
}

void MenuOperationScreen::Initialize() {
    UIScreenAnimated::Initialize();
    _menuManager = engine().FindObjectOfType<Menu::MenuManager>();
    auto& services = Infrastructure::AllServices::Container();
    _aircraftsService = services.Single<MyServices::AircraftsService>();
    _upgradesService = services.Single<MyServices::UpgradesService>();
    _currencyService = services.Single<MyServices::CurrencyService>();
    _menuOperationScreenConfig = uiGeneralConfig ? &uiGeneralConfig->menuOperationScreenConfig : nullptr;
    // Returning here leaves the buttons without listeners, which keeps ChangeAircraft from being
    // called: it dereferences these services without testing them.
    if (!_aircraftsService || !_upgradesService || !dataService) {
        engine::Log::Error("The operation screen needs the aircrafts, upgrades and static data services");
        return;
    }
    // The index is read at the time of the press, so the step starts from whichever aircraft is
    // active then.
    if (nextButton)
        nextButton->onClick.AddListener(LifeToken(), [this] { ChangeAircraft(ActiveAircraftIndex() + 1); });
    if (prevButton)
        prevButton->onClick.AddListener(LifeToken(), [this] { ChangeAircraft(ActiveAircraftIndex() - 1); });
    // Selecting the already active aircraft fills the whole screen for the first time, and may
    // show a newly unlocked one instead.
    ChangeAircraft(ActiveAircraftIndex());
    if (extraCashAmountText)
        extraCashAmountText->text = fmt::format("{0}", dataService->GetMainGameConfig()->menuAdCashReward);
    if (extraCashAdButton)
        extraCashAdButton->onClick.AddListener(LifeToken(), [this] { OnExtraCashAdButtonPressed(); });
}

// Makes the aircraft at this index active and redraws the screen for it. The index may be out of
// range, and the aircraft may be locked: a locked one is still shown, with its rank plate in place
// of the advertisement button.
void MenuOperationScreen::ChangeAircraft(int index) {
    const auto& configs = dataService->GetMainGameConfig()->aircraftsPackConfig.aircraftsConfigs;
    Data::DataHolder& holder = *dataService->GetDataHolder();
    auto& entities = holder.aircraftsData.aircrafts;
    // A newly unlocked aircraft is shown first, once, whatever the player pressed.
    for (const auto& config : configs) {
        if (!config || IsLocked(*config, holder.currentRankIndex))
            continue;
        auto entity = std::find_if(entities.begin(), entities.end(), [&](const Data::AircraftEntity& e) {
            return e.aircraftType == config->aircraftType;
        });
        // Skips an aircraft that has no saved entry or has been presented before.
        if (entity == entities.end() || entity->wasFirstlySelected)
            continue;
        // Marked at once, and the loop stops after one aircraft. If two were unlocked together,
        // this call shows the first and the next call the second.
        entity->wasFirstlySelected = true;
        // The position in the saved list is used below as an index into the configurations, so
        // both lists have to keep the same order.
        index = static_cast<int>(entity - entities.begin());
        break;
    }
    // An arrow is never pressable past the ends; a save naming no active aircraft starts at the first.
    if (index < 0 || index >= static_cast<int>(configs.size())) {
        if (configs.empty())
            return;
        index = std::clamp(index, 0, static_cast<int>(configs.size()) - 1);
    }
    const Configs::AircraftConfig* chosen = configs[static_cast<std::size_t>(index)].get();
    if (!chosen)
        return;
    // Has to come before the four refreshes below, because they ask the services for the active
    // aircraft and would otherwise draw the previous one.
    if (_menuManager)
        _menuManager->ChangeAircraft(*chosen);
    else
        _aircraftsService->ChangeAircraft(chosen->aircraftType);
    SpawnUpgrades();
    SetupAircraftTitle();
    UpdatePrevNextButtons();
    UpdateLockedPart();
}

// Replaces the rows with those of the active aircraft, then scales them and moves the rank plate
// to sit above them.
void MenuOperationScreen::SpawnUpgrades() {
    // The two lists run in parallel: listener i belongs to row i. The listeners are removed while
    // the rows still exist, and a row that is already destroyed is skipped.
    for (std::size_t i = 0; i < _currUpgradeItems.size() && i < _upgradedListeners.size(); ++i)
        if (_currUpgradeItems[i] && _currUpgradeItems[i]->IsAlive())
            _currUpgradeItems[i]->onUpgraded.RemoveListener(_upgradedListeners[i]);
    _upgradedListeners.clear();
    // The list has to be empty after this, because the loop below recognises the first row by an
    // empty list.
    Helpers::UIHelper::ClearItems(_currUpgradeItems);
    if (!upgradesHolder)
        return;

    const bool locked = IsActiveAircraftLocked();
    if (const Configs::UpgradesPackConfig* pack = _upgradesService->CurrentUpgradesPackConfig()) {
        for (const Configs::UpgradeConfig& config : pack->upgradeConfigs) {
            engine::GameObject* row = engine().Instantiate(upgradeItemPrefab, &upgradesHolder->transform());
            auto* item = row ? row->GetComponent<UpgradeItem>() : nullptr;
            if (!item) {
                engine::Log::Error("The upgrade row template '{0}' makes no upgrade row", upgradeItemPrefab);
                if (row)
                    engine().Destroy(row);
                // All rows come from the same template, so if one fails the others would too. The
                // loop stops after a single error and destroys the object that could not be used.
                break;
            }
            // Rows are named after their upgrade so that paths such as "Upgrades/Armor/BuyButton" reach them.
            row->name = std::string(engine::json::EnumName(config.upgradeType));
            item->Init(locked, config, _menuOperationScreenConfig);
            // The upgrade tutorial points at the first row's buy button, on an aircraft that can be
            // upgraded.
            if (_currUpgradeItems.empty() && !locked)
                if (engine::Transform* buy = row->transform().Find("BuyButton"))
                    MyServices::TutorialObject::Mark(buy->gameObject(), MyServices::TutorialType::Upgrades, 0,
                                                     true);
            // Upgrading one row refreshes all of them. The listener is stored right before its
            // row, which keeps the two lists in step.
            _upgradedListeners.push_back(
                item->onUpgraded.AddListener(LifeToken(), [this] { UpdateUpgrades(); }));
            _currUpgradeItems.push_back(item);
        }
    }

    // Without the screens service the design ratio is used, which gives a scale of 1.
    const float scale = UpgradesScale(screensService ? screensService->AspectRatio() : kDesignAspect);
    upgradesHolder->transform().localScale = engine::Vec3(scale);
    if (tutorialUpgradeFingers)
        tutorialUpgradeFingers->transform().localScale = engine::Vec3(scale);
    // The rank plate rests on the top row, below the aircraft, wherever the rows' number and scale put it.
    float rowsHeight = 0.f;
    // Adds up the unscaled heights; the scale is applied once, when the plate is placed.
    for (const UpgradeItem* item : _currUpgradeItems)
        if (const auto* rect = engine::ui::RectOf(item->gameObject()))
            rowsHeight += rect->SizeDelta().y;
    // There is one gap fewer than there are rows. The test for more than one row also keeps the
    // unsigned size() - 1 from wrapping round when the list is empty.
    if (const auto* column = upgradesHolder->GetComponent<VerticalLayoutGroup>();
        column && _currUpgradeItems.size() > 1)
        rowsHeight += column->spacing * static_cast<float>(_currUpgradeItems.size() - 1);
    // The height is capped at that of the holder, so a long list can't push the plate further up.
    rowsHeight = std::min(rowsHeight, kUpgradesSize.y);
    // Four rows of 100 with three gaps of 14 make 442. At scale 1 the plate's bottom lies at 250 +
    // 442 + 16 = 708, and at scale 1.2 at 250 + 530.4 + 16 = 796.4.
    if (auto* rank = requiredRankObj ? engine::ui::RectOf(*requiredRankObj) : nullptr)
        rank->Place({0.5f, 0.f}, {0.5f, 0.f}, {0.f, kUpgradesBottom + rowsHeight * scale + kRankPlateGap},
                    rank->SizeDelta());
}

void MenuOperationScreen::SetupAircraftTitle() {
    if (const Configs::AircraftConfig* config = CurrentAircraftConfig(); config && titleText)
        titleText->text = config->title;
}

// Switches off the arrow that would step past an end. With three aircraft, index 0 disables the
// previous arrow and index 2 the next one.
void MenuOperationScreen::UpdatePrevNextButtons() {
    const int index = ActiveAircraftIndex();
    const int count =
        static_cast<int>(dataService->GetMainGameConfig()->aircraftsPackConfig.aircraftsConfigs.size());
    if (prevButton)
        prevButton->interactable = index > 0;
    if (nextButton)
        nextButton->interactable = index < count - 1;
}

void MenuOperationScreen::UpdateLockedPart() {
    const bool locked = IsActiveAircraftLocked();
    if (requiredRankObj)
        requiredRankObj->SetActive(locked);
    if (const Configs::AircraftConfig* config = CurrentAircraftConfig(); config && requiredRankText)
        requiredRankText->text = fmt::format("Rank {0}", config->requiredRank);
    // The flag is cleared once the reward is earned, so changing aircraft afterwards doesn't bring
    // the button back while it stays false.
    if (extraCashAdButton)
        extraCashAdButton->gameObject().SetActive(!locked && Global::GlobalVariables::canShowMenuRewardAd);
}

// Remembers the balance the rows are drawn for. Without that, Update would see a difference on
// every call and keep refreshing them.
void MenuOperationScreen::UpdateUpgrades() {
    if (_currencyService)
        _rowsCash = _currencyService->GetCurrencyAmount(MyServices::CurrencyID::Cash);
    for (UpgradeItem* item : _currUpgradeItems)
        item->UpdateItem();
}

// Catches cash changes that come from elsewhere, which raise no onUpgraded event on this screen's
// rows.
void MenuOperationScreen::Update() {
    if (_currencyService && _currencyService->GetCurrencyAmount(MyServices::CurrencyID::Cash) != _rowsCash)
        UpdateUpgrades();
}

void MenuOperationScreen::OnExtraCashAdButtonPressed() {
    auto* ads = Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().adManager();
    if (!ads)
        return;
    // The advertisement ends some time after this method returns, and the screen may be destroyed
    // by then. The callback therefore holds a reference it can test instead of a bare this.
    engine::Ref<MenuOperationScreen> self(this);
    ads->ShowRewardedAd(
        Global::AdPlacement::rwMenuExtraCash,
        [self] {
            MenuOperationScreen* screen = self.Get();
            if (!screen)
                return;
            Global::GlobalVariables::canShowMenuRewardAd = false;
            // Started but not awaited, so the cash below is credited without waiting for the
            // advertisement to close or the animation to finish.
            screen->CollectExtraCash();
            auto* currency = Infrastructure::AllServices::Container().Single<MyServices::CurrencyService>();
            if (currency)
                currency->AddCurrency(
                    MyServices::CurrencyID::Cash,
                    static_cast<float>(screen->dataService->GetMainGameConfig()->menuAdCashReward));
            // Refreshes the rows for the new balance at once instead of waiting for the next
            // Update.
            screen->UpdateUpgrades();
        },
        [] {});
}

// Plays the reward animation in three stages: it waits for the advertisement to close, starts the
// burst, then shrinks the button and hides it. The burst isn't awaited, so it runs alongside the
// shrinking. The balance isn't touched here.
engine::Task MenuOperationScreen::CollectExtraCash() {
    engine::Ref<MenuOperationScreen> self(this);
    // The reward arrives while the advertisement still covers the screen; the burst waits for it to
    // close so the player sees it.
    engine::AdService* ads = &engine::AdService::Of(engine());
    co_await engine::WaitUntil{[ads] { return !ads->IsShowingAd(); }};
    // The screen can be destroyed during any wait, so self is tested after each co_await before a
    // member is used.
    if (!self)
        co_return;
    if (extraCashGot) {
        extraCashGot->SetActive(true);
        engine::Transform& burst = extraCashGot->transform();
        // The burst grows from 0.5 to 1.6 and is then hidden. Resetting the scale first lets it
        // start small again on another run.
        burst.localScale = engine::Vec3(0.5f);
        engine::Ref<engine::GameObject> burstObject(extraCashGot);
        engine::Tweens::Scale(burst, 1.6f, kBurstSeconds)
            .SetEase(engine::Ease::OutQuad)
            .SetTarget(extraCashGot)
            .OnComplete([burstObject] {
                if (engine::GameObject* object = burstObject.Get())
                    object->SetActive(false);
            });
    }
    engine::ui::Button* button = extraCashAdButton;
    if (!button)
        co_return;
    // Blocks a second press while the button shrinks.
    button->interactable = false;
    // Named, not a temporary of the co_await: GCC 12 destroys such temporaries twice.
    engine::Tween collect = engine::Tweens::Scale(button->transform(), 0.f, kCollectSeconds)
                                .SetEase(engine::Ease::InBack)
                                .SetTarget(button);
    co_await collect;
    if (!self)
        co_return;
    // Hidden before its scale is restored, so it doesn't flash up at full size. Scale and
    // interactable are put back so that the button is usable if UpdateLockedPart shows it again.
    button->gameObject().SetActive(false);
    button->transform().localScale = engine::Vec3(1.f);
    button->interactable = true;
}

} // namespace UI
