/*
 * Builds the boosters screen in code and keeps it in step with the player's slots, booster levels
 * and cash. Build lays out the objects and wires them into the component's fields; Initialize then
 * fetches the services, subscribes to their events, spawns the slots and selects the first one.
 * SelectSlot is the centre of the flow: it stores the slot index, spawns the boosters that may go
 * there and refreshes the panel and the slots. UpdateUpgrade reads that index to find the booster
 * to show and rebinds the upgrade button, and it runs again on service events and whenever Update
 * sees the cash change.
 */
#include "UI/Screens/Boosters/BoostersScreen.h"

#include "Configs/BoosterConfig.h"
#include "Configs/MainGameConfig.h"
#include "Data/BoostersData.h"
#include "Global/AdPlacement.h"
#include "Helpers/TextHelper.h"
#include "Helpers/UIHelper.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Boosters/BoostersService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "UI/AfterAdvertisement.h"
#include "UI/Palette.h"
#include "UI/Screens/Boosters/BoosterItem.h"
#include "UI/Screens/Boosters/BoosterSlotItem.h"
#include "UI/Screens/Menu/MenuSprites.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/json/Enum.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Layout.h"

#include <cmath>
#include <fmt/format.h>

namespace UI {
namespace {

using namespace engine::ui;
using MyServices::UpgradeValueType;

constexpr engine::Vec2 kPanelSize{980.f, 560.f};
constexpr float kPanelBottom = 260.f;
constexpr float kPanelFadeSeconds = 0.5f;
constexpr float kEmptyPanelAlpha = 0.3f;
constexpr float kUpgradedPulse = 1.03f;
const engine::Color kPanelColor{0.08f, 0.10f, 0.15f, 0.92f};
const engine::Color kCashButtonColor{0.20f, 0.62f, 0.30f, 1.f};
const engine::Color kValueColor{0.55f, 0.85f, 1.f, 1.f};

// The text starts empty, as UpdateUpgrade fills most of these labels. With raycastTarget off, a
// label takes no press meant for what lies under it.
Text* PanelLabel(engine::Transform& parent, const char* name, int size, TextAnchor anchor, engine::Vec2 box,
                 engine::Vec2 at) {
    Text* text = Controls::Label(parent, name, "", size, anchor, box);
    text->raycastTarget = false;
    RectOf(*text)->SetAnchoredPosition(at);
    return text;
}

// Hangs the row from the top centre of its parent, so fromTop is a positive distance that Place
// receives negated. The slots row covers 260 to 560 from the top and the boosters row starts at
// 600, which leaves 40 between them. Forced expansion is off so that children keep their own size
// and stay centred however many there are.
engine::GameObject* Row(engine::Transform& parent, const char* name, engine::Vec2 size, float fromTop,
                        float spacing) {
    engine::GameObject* row = Controls::Element(parent, name, size);
    RectOf(*row)->Place({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -fromTop}, size);
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = spacing;
    group->childAlignment = TextAnchor::MiddleCenter;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    return row;
}

} // namespace

void BoostersScreen::Build(engine::GameObject& root) {
    root.AddComponent<RectTransform>()->Stretch();
    engine::Transform& t = root.transform();

    Text* title = Controls::Label(t, "Title", "Boosters", 76, TextAnchor::MiddleCenter, {1000.f, 110.f});
    title->fontStyle = Text::FontStyle::Bold;
    title->raycastTarget = false;
    RectOf(*title)->Place({0.5f, 1.f}, {0.5f, 1.f}, {0.f, -170.f}, {1000.f, 110.f});

    engine::GameObject* slots = Row(t, "Slots", {1000.f, 300.f}, 260.f, 40.f);
    engine::GameObject* boosters = Row(t, "Boosters", {1000.f, 340.f}, 600.f, 30.f);

    engine::GameObject* panel = Controls::Element(t, "UpgradePanel", kPanelSize);
    RectOf(*panel)->Place({0.5f, 0.f}, {0.5f, 0.f}, {0.f, kPanelBottom}, kPanelSize);
    Image* panelBack = panel->AddComponent<Image>();
    panelBack->SetSprite("shape/rounded");
    panelBack->color = kPanelColor;
    // UpdateUpgrade fades this one group, so everything parented to the panel dims together.
    auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
    engine::Transform& p = panel->transform();

    Text* name = PanelLabel(p, "BoosterTitle", 52, TextAnchor::MiddleLeft, {620.f, 70.f}, {-150.f, 220.f});
    name->fontStyle = Text::FontStyle::Bold;
    Text* level = PanelLabel(p, "BoosterLevel", 48, TextAnchor::MiddleRight, {240.f, 70.f}, {330.f, 220.f});
    level->color = UI::Palette::kAccent;
    Text* description =
        PanelLabel(p, "BoosterDescription", 34, TextAnchor::UpperLeft, {900.f, 100.f}, {0.f, 120.f});
    Text* metric = PanelLabel(p, "MetricName", 36, TextAnchor::MiddleLeft, {400.f, 56.f}, {-250.f, 20.f});
    Text* current =
        PanelLabel(p, "MetricCurrent", 52, TextAnchor::MiddleCenter, {160.f, 70.f}, {100.f, 20.f});
    Text* next = PanelLabel(p, "MetricNext", 52, TextAnchor::MiddleCenter, {160.f, 70.f}, {340.f, 20.f});
    next->color = kValueColor;
    Image* arrow =
        Controls::Picture(p, "Arrow", "icon/arrow-right", engine::Colors::White, engine::Vec2(44.f));
    arrow->raycastTarget = false;
    RectOf(*arrow)->SetAnchoredPosition({220.f, 20.f});

    Image* track =
        Controls::Picture(p, "Progress", "shape/rounded", engine::Color(0.f, 0.f, 0.f, 0.5f), {900.f, 30.f});
    track->raycastTarget = false;
    RectOf(*track)->SetAnchoredPosition({0.f, -70.f});
    // Child of the track with the same 900 by 30 size, so a fill amount of 1 covers the track
    // exactly. UpdateUpgrade sets the amount from the level progress.
    Image* fill = Controls::Picture(track->transform(), "Fill", "shape/rounded", kValueColor, {900.f, 30.f});
    fill->raycastTarget = false;
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;

    Button* upgrade = Controls::PushButton(p, "UpgradeButton", "", {420.f, 130.f}, "shape/rounded");
    upgrade->gameObject().GetComponent<Image>()->color = kCashButtonColor;
    RectOf(*upgrade)->SetAnchoredPosition({0.f, -185.f});
    // Looks up the button's caption by its child name, so this line depends on PushButton naming
    // that child "Label".
    Text* price = upgrade->transform().Find("Label")->gameObject().GetComponent<Text>();
    price->raycastTarget = false;
    price->fontSize = 46;

    // Takes the same place and size as the upgrade button. UpdateUpgrade shows one and hides the
    // other, so they must not be active together.
    Text* max = PanelLabel(p, "MaxLevel", 50, TextAnchor::MiddleCenter, {420.f, 130.f}, {0.f, -185.f});
    max->text = "MAX";
    max->fontStyle = Text::FontStyle::Bold;
    max->color = UI::Palette::kAccent;
    max->gameObject().SetActive(false);

    // Not in the faded panel: it stays readable over it.
    Text* empty = Controls::Label(t, "NoSelectedBooster", "Choose a booster for this slot", 44,
                                  TextAnchor::MiddleCenter, {900.f, 80.f});
    empty->raycastTarget = false;
    // Anchored to the bottom with its pivot in the middle, so the y is 260 + 560 * 0.5 = 540, the
    // centre line of the panel.
    RectOf(*empty)->Place({0.5f, 0.f}, {0.5f, 0.5f}, {0.f, kPanelBottom + kPanelSize.y * 0.5f},
                          {900.f, 80.f});
    empty->gameObject().SetActive(false);

    // The two template names are not set here and keep their defaults from the header. A new panel
    // element must be assigned here too, or the null checks in UpdateUpgrade will quietly skip it.
    auto* window = root.AddComponent<BoostersScreen>();
    window->boosterTitleText = name;
    window->boosterDescrText = description;
    window->boosterLevelText = level;
    window->upgradePriceText = price;
    window->metricNameText = metric;
    window->metricCurrentText = current;
    window->metricNextText = next;
    window->upgradePanelCanvasGroup = group;
    window->noSelectedBoosterUpgradeObj = &empty->gameObject();
    window->upgradeProgressFillImage = fill;
    window->upgradeButton = upgrade;
    window->maxLevelObj = &max->gameObject();
    window->boosterItemsHolder = boosters;
    window->slotsHolder = slots;
}

void BoostersScreen::Initialize() {
    UIScreenAnimated::Initialize();
    auto& services = Infrastructure::AllServices::Container();
    _boostersService = services.Single<MyServices::BoostersService>();
    _upgradesService = services.Single<MyServices::UpgradesService>();
    _currencyService = services.Single<MyServices::CurrencyService>();
    // Leaves before any listener or slot exists. Some of the service pointers may still be null
    // afterwards, which is why Update and OnClose test them again.
    if (!_boostersService || !_upgradesService || !_currencyService || !dataService) {
        engine::Log::Error("The boosters screen needs the boosters, upgrades and currency services");
        return;
    }
    // An upgrade changes a level and may change what is affordable, so the panel and the booster
    // items are refreshed; the slots are left as they are.
    _upgradedListener = _upgradesService->Upgraded.AddListener(LifeToken(), [this] {
        UpdateUpgrade();
        UpdateBoosters();
    });
    // Refreshes the existing booster items instead of spawning them anew, so the set chosen by the
    // last SelectSlot stays until a slot is selected again.
    _changedListener = _boostersService->OnBoosterChanged.AddListener(LifeToken(), [this] {
        UpdateBoosters();
        UpdateBoosterSlots();
        UpdateUpgrade();
    });
    // Slots come first because SelectSlot ends by refreshing the spawned slots. SelectSlot also
    // makes the first UpdateUpgrade call, which records the cash that Update compares against.
    SpawnSlots();
    SelectSlot(0);
    if (auto* ads = Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().adManager())
        ads->ShowInterstitialAd(Global::AdPlacement::interPopup);
}

void BoostersScreen::OnClose() {
    if (_upgradesService)
        _upgradesService->Upgraded.RemoveListener(_upgradedListener);
    if (_boostersService)
        _boostersService->OnBoosterChanged.RemoveListener(_changedListener);
}

void BoostersScreen::Update() {
    // Polls the balance because cash can change without either subscribed event. UpdateUpgrade
    // stores the new balance, so one change causes one refresh and not one on each later call.
    if (_currencyService && _boostersService && _upgradesService &&
        _currencyService->GetCurrencyAmount(MyServices::CurrencyID::Cash) != _shownCash) {
        UpdateUpgrade();
        UpdateBoosters();
    }
}

// Replaces the whole row: the earlier slots go to ClearItems before new ones are made. Needs
// dataService, which Initialize checks before calling.
void BoostersScreen::SpawnSlots() {
    Helpers::UIHelper::ClearItems(_spawnedBoosterSlots);
    const int amount = dataService->GetMainGameConfig()->boostersPackConfig.slotsAmount;
    if (!slotsHolder)
        return;
    for (int index = 0; index < amount; ++index) {
        engine::GameObject* spawned = engine().Instantiate(slotPrefab, &slotsHolder->transform());
        auto* slot = spawned ? spawned->GetComponent<BoosterSlotItem>() : nullptr;
        if (!slot) {
            // Stops at the first failure, since each further pass would use the same template.
            // Slots already made stay in the list, and an object without the component is
            // destroyed so that it does not linger in the row.
            engine::Log::Error("The slot template '{0}' makes no booster slot", slotPrefab);
            if (spawned)
                engine().Destroy(spawned);
            return;
        }
        // Named by number, so paths such as "Slots/Slot2" reach them.
        spawned->name = fmt::format("Slot{0}", index + 1);
        slot->Init(this, index);
        // Added after Init, so UpdateBoosterSlots does not meet a slot that has no screen or index
        // yet.
        _spawnedBoosterSlots.push_back(slot);
    }
}

// Takes the zero-based index and stores it first, because UpdateUpgrade looks for the booster
// whose activeSlot equals it.
void BoostersScreen::SelectSlot(int index) {
    _selectedBoosterSlot = index;
    std::vector<MyServices::BoosterType> types;
    for (const auto& config : dataService->GetMainGameConfig()->boostersPackConfig.boosterConfigs) {
        if (!config)
            continue;
        const Data::BoosterEntity* entity = _boostersService->GetBoosterEntity(config->boosterType);
        // Offers boosters that have no entity, sit in no slot (a negative activeSlot) or already
        // sit in this one. With slot 1 selected, boosters at -1 and 1 are listed and one at 0 is
        // left out, so a booster in use elsewhere cannot be picked here.
        if (!entity || entity->activeSlot < 0 || entity->activeSlot == index)
            types.push_back(config->boosterType);
    }
    SpawnBoosters(types);
    UpdateUpgrade();
    UpdateBoosterSlots();
}

// Works like SpawnSlots: clears the old items, then stops at the first instance without the
// expected component. An empty list of types simply leaves the row cleared.
void BoostersScreen::SpawnBoosters(const std::vector<MyServices::BoosterType>& boosterTypes) {
    Helpers::UIHelper::ClearItems(_spawnedBoosters);
    if (!boosterItemsHolder)
        return;
    for (const MyServices::BoosterType type : boosterTypes) {
        engine::GameObject* spawned =
            engine().Instantiate(boosterItemPrefab, &boosterItemsHolder->transform());
        auto* item = spawned ? spawned->GetComponent<BoosterItem>() : nullptr;
        if (!item) {
            engine::Log::Error("The booster template '{0}' makes no booster item", boosterItemPrefab);
            if (spawned)
                engine().Destroy(spawned);
            return;
        }
        // Named after the enum value, so an item can be found by its booster type.
        spawned->name = std::string(engine::json::EnumName(type));
        item->Init(this, _boostersService->GetBoosterConfig(type));
        _spawnedBoosters.push_back(item);
    }
}

void BoostersScreen::UpdateBoosters() {
    for (BoosterItem* item : _spawnedBoosters)
        item->UpdateItem();
}

void BoostersScreen::UpdateBoosterSlots() {
    for (BoosterSlotItem* slot : _spawnedBoosterSlots)
        slot->UpdateItem();
}

// Redraws the panel for the booster in the selected slot and binds the button to the upgrade now
// on offer. It may be called at any time after Initialize has succeeded, and repeated calls
// replace the earlier state.
void BoostersScreen::UpdateUpgrade() {
    // Recorded before the early return below; otherwise an empty slot would leave the old amount
    // in place and Update would refresh again on every call.
    _shownCash = _currencyService->GetCurrencyAmount(MyServices::CurrencyID::Cash);
    Data::BoosterEntity* entity = nullptr;
    for (Data::BoosterEntity* active : _boostersService->GetActiveBoostersEntities())
        if (active->activeSlot == _selectedBoosterSlot) {
            entity = active;
            break;
        }
    const Configs::BoosterConfig* config =
        entity ? _boostersService->GetBoosterConfig(entity->boosterType) : nullptr;
    // Both lists must have an entry because front() is read from each further down, which is
    // undefined on an empty container. A non-null config also implies a non-null entity.
    const bool present = config && !config->upgradesPackConfig.upgradeConfigs.empty() &&
                         !entity->upgradeData.upgradeEntities.empty();
    if (noSelectedBoosterUpgradeObj)
        noSelectedBoosterUpgradeObj->SetActive(!present);
    if (upgradePanelCanvasGroup) {
        // Refreshes can come faster than the half-second fade, so a running one is ended before
        // the next starts and two tweens never pull at the same alpha.
        engine::Tweens::Kill(upgradePanelCanvasGroup);
        FadeGroup(*upgradePanelCanvasGroup, present ? 1.f : kEmptyPanelAlpha, kPanelFadeSeconds);
    }
    if (!present) {
        // Nothing to upgrade in an empty slot; the faded panel takes no press.
        if (upgradeButton)
            upgradeButton->interactable = false;
        // The texts keep the last booster's values under the fade, and the button becomes
        // interactable again only when a later call gets past this point.
        return;
    }

    const MyServices::UpgradeType type = config->upgradesPackConfig.upgradeConfigs.front().upgradeType;
    const Configs::UpgradesPackConfig* pack = &config->upgradesPackConfig;
    // The booster's own track, so the upgrade service reads and raises the booster's level.
    Data::UpgradesData* data = &entity->upgradeData;
    const int level = entity->upgradeData.upgradeEntities.front().upgradeLevel;
    if (boosterTitleText)
        boosterTitleText->text = config->title;
    if (boosterDescrText)
        boosterDescrText->text = config->description;
    if (metricNameText)
        metricNameText->text = config->metricName;
    if (boosterLevelText)
        boosterLevelText->text = fmt::format("{0}", level);

    // At the top level there is no next value to ask for, so next is set to 0, which is printed as
    // "--" below.
    const bool max = _upgradesService->IsMaxLevel(type, data, pack);
    const float current = _upgradesService->GetValue(type, UpgradeValueType::RealValue, 0, data, pack);
    const float next =
        max ? 0.f : _upgradesService->GetValue(type, UpgradeValueType::RealValue, 1, data, pack);
    const float cost = _upgradesService->GetValue(type, UpgradeValueType::Cost, 0, data, pack);
    const float cash = _currencyService->GetCurrencyAmount(MyServices::CurrencyID::Cash);
    if (metricCurrentText)
        metricCurrentText->text = fmt::format("{0:.0f}", current);
    if (metricNextText)
        metricNextText->text = next == 0.f ? std::string("--") : fmt::format("{0:.0f}", next);

    const auto& boostersPack = dataService->GetMainGameConfig()->boostersPackConfig;
    // Cash is asked for only while the level is within the limit and the balance covers the cost.
    // With a limit of 3, level 3 at cost 150 is paid with 200 cash, but becomes an advertisement
    // with 100 cash; level 4 is an advertisement whatever the balance.
    const bool paid = level <= boostersPack.freeUpgradesLevelsAmount && cost <= cash;
    // The purchase takes whole cash (202.6 costs 202), so the button shows that number, not a rounded one,
    // as the aircraft's upgrade rows do.
    if (upgradePriceText)
        upgradePriceText->text =
            paid ? Helpers::TextHelper::FormatCurrency(std::trunc(cost), MyServices::CurrencyID::Cash)
                 : std::string("Free");
    if (upgradeButton) {
        upgradeButton->interactable = true;
        if (auto* image = upgradeButton->gameObject().GetComponent<Image>()) {
            SetSpriteIfKnown(*image,
                             paid ? boostersPack.upgradeButtonMoneyStyle : boostersPack.upgradeButtonAdStyle,
                             image->SpriteName());
            image->color = paid ? kCashButtonColor : UI::Palette::kAccent;
        }
    }
    if (upgradeProgressFillImage)
        upgradeProgressFillImage->SetFillAmount(_upgradesService->GetUpgradeLevelProgress(type, data, pack));
    if (maxLevelObj)
        maxLevelObj->SetActive(max);
    if (!upgradeButton)
        return;
    // Opposite of the MAX label above, as the two share one spot.
    upgradeButton->gameObject().SetActive(!max);

    // Every refresh binds a new handler. Without removing the old ones, a single press would run
    // several upgrades, some with an outdated choice between cash and advertisement.
    upgradeButton->onClick.RemoveAllListeners();
    MyServices::UpgradesService* upgrades = _upgradesService;
    // The advertisement can outlast the screen, so callbacks reach the screen through this
    // reference and test it first. The data and pack pointers are captured raw, so the entity and
    // the config must stay in place until the callbacks have run.
    engine::Ref<BoostersScreen> self(this);
    upgradeButton->onClick.AddListener(LifeToken(), [upgrades, type, data, pack, paid, self] {
        if (paid) {
            // The panel pulses only if the purchase went through; the false marks an upgrade that
            // is not free.
            if (upgrades->MakeUpgrade(type, false, data, pack))
                if (BoostersScreen* shown = self.Get(); shown && shown->upgradePanelCanvasGroup)
                    Pulse(shown->upgradePanelCanvasGroup->transform(), kUpgradedPulse);
            return;
        }
        auto* ads = Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().adManager();
        if (!ads)
            return;
        ads->ShowRewardedAd(
            Global::AdPlacement::rwBoosterUpgrade,
            [upgrades, type, data, pack, self] {
                // Runs without needing the screen, so the player gets the earned upgrade even if
                // the screen has closed meanwhile. Only the pulse depends on the screen.
                upgrades->MakeUpgrade(type, true, data, pack);
                // The panel's new level shows as the advertisement goes.
                if (BoostersScreen* screen = self.Get())
                    AfterAdvertisement(*screen, [self] {
                        if (BoostersScreen* shown = self.Get(); shown && shown->upgradePanelCanvasGroup)
                            Pulse(shown->upgradePanelCanvasGroup->transform(), kUpgradedPulse);
                    });
            },
            [] {});
    });
}

} // namespace UI
