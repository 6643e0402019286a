/*
 * Builds and runs one row of the upgrade list. Build lays out the objects and stores pointers to
 * them in the component; Init then binds a spawned row to its upgrade, looks up the services and
 * hooks up the button. UpdateItem redraws the row from the current cash and level, and a press
 * goes through OnUpgradeButtonPressed to Upgrade, either straight away for cash or from the
 * callback of a rewarded advertisement. A successful upgrade raises onUpgraded, which plays the
 * sound and the pulse but does not redraw the row by itself.
 */
#include "UI/Screens/Menu/UpgradeItem.h"

#include "Configs/MainGameConfig.h"
#include "Configs/MenuOperationScreenConfig.h"
#include "Configs/UpgradesPackConfig.h"
#include "Global/AdPlacement.h"
#include "Helpers/TextHelper.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "UI/AfterAdvertisement.h"
#include "UI/Screens/Menu/MenuSprites.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Layout.h"

#include <cmath>
#include <fmt/format.h>

namespace UI {
namespace {

using namespace engine::ui;
using MyServices::UpgradeValueType;

const engine::Color kRowColor{0.10f, 0.13f, 0.19f, 0.9f};
const engine::Color kBuyColor{0.20f, 0.62f, 0.30f, 1.f};
const engine::Color kUpgradeValueColor{0.55f, 0.85f, 1.f, 1.f};
constexpr engine::Vec2 kRowSize{960.f, 140.f};
// Shared by the buy button and the MAX label, so the label covers the same area as the button; the
// glow adds 24 to each side length, giving 324 by 136, which still fits the row's height of 140.
constexpr engine::Vec2 kBuySize{300.f, 112.f};
constexpr float kUpgradeItemPulse = 1.04f;

// The text takes no raycasts, so a label lying over the button does not swallow its presses.
Text* RowLabel(engine::Transform& parent, const char* name, int size, TextAnchor anchor, engine::Vec2 box,
               engine::Vec2 at) {
    Text* text = Controls::Label(parent, name, "", size, anchor, box);
    text->raycastTarget = false;
    RectOf(*text)->SetAnchoredPosition(at);
    return text;
}

} // namespace

// Children are drawn in the order they are created, so the order here matters: the glow comes
// before the button, and the lock shade comes last to cover everything.
void UpgradeItem::Build(engine::GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetSizeDelta(kRowSize);
    // The size is given a second time as a preferred size, for a parent layout that arranges the
    // rows.
    auto* layout = root.AddComponent<LayoutElement>();
    layout->preferredWidth = kRowSize.x;
    layout->preferredHeight = kRowSize.y;
    Image* background = root.AddComponent<Image>();
    background->SetSprite("shape/rounded");
    background->color = kRowColor;
    engine::Transform& t = root.transform();

    Image* icon = Controls::Picture(t, "Icon", "icon/wrench", engine::Colors::White, engine::Vec2(96.f));
    icon->raycastTarget = false;
    RectOf(*icon)->SetAnchoredPosition({-400.f, 0.f});
    Text* name = RowLabel(t, "Name", 30, TextAnchor::MiddleLeft, {260.f, 44.f}, {-200.f, 34.f});
    Text* current = RowLabel(t, "CurrValue", 44, TextAnchor::MiddleLeft, {140.f, 60.f}, {-260.f, -22.f});
    Text* next = RowLabel(t, "NextValue", 44, TextAnchor::MiddleLeft, {140.f, 60.f}, {-60.f, -22.f});
    next->color = kUpgradeValueColor;
    // The arrow is a child of the next value, so hiding that text at the maximum level hides the
    // arrow too. Its offset of -100 from a parent at -60 puts it at -160 in the row, between the
    // two numbers.
    Image* arrow = Controls::Picture(next->transform(), "Arrow", "icon/arrow-right", engine::Colors::White,
                                     engine::Vec2(40.f));
    arrow->raycastTarget = false;
    RectOf(*arrow)->SetAnchoredPosition({-100.f, 0.f});

    // The glow sits behind the button, so it is a sibling drawn first.
    Image* glow = Controls::Picture(t, "Glow", "shape/rounded", engine::Color(0.4f, 1.f, 0.5f, 0.35f),
                                    kBuySize + engine::Vec2(24.f));
    glow->raycastTarget = false;
    RectOf(*glow)->SetAnchoredPosition({300.f, 0.f});
    Button* buy = Controls::PushButton(t, "BuyButton", "", kBuySize, "shape/rounded");
    buy->gameObject().GetComponent<Image>()->color = kBuyColor;
    RectOf(*buy)->SetAnchoredPosition({300.f, 0.f});
    engine::Transform& b = buy->transform();
    // The push button makes its own text child, found here by the name "Label"; the lookup is not
    // checked, so it depends on that name.
    Text* price = b.Find("Label")->gameObject().GetComponent<Text>();
    price->raycastTarget = false;
    price->fontSize = 40;
    // Leaves 70 free on the left for the cash or video icon, which share one spot because
    // UpdateItem shows at most one of them.
    RectOf(*price)->Stretch({70.f, 0.f}, {-10.f, 0.f});
    Image* cash = Controls::Picture(b, "BuyObj", "icon/money", engine::Colors::White, engine::Vec2(56.f));
    cash->raycastTarget = false;
    RectOf(*cash)->SetAnchoredPosition({-105.f, 0.f});
    Image* ad = Controls::Picture(b, "AdObj", "icon/video-camera", engine::Colors::White, engine::Vec2(56.f));
    ad->raycastTarget = false;
    RectOf(*ad)->SetAnchoredPosition({-105.f, 0.f});
    Text* max = RowLabel(t, "MaxLevel", 48, TextAnchor::MiddleCenter, kBuySize, {300.f, 0.f});
    max->text = "MAX";
    max->fontStyle = Text::FontStyle::Bold;

    // Drawn over the whole row and hit first: a locked aircraft's upgrades take no presses.
    Image* locked =
        Controls::Picture(t, "Locked", "shape/rounded", engine::Color(0.f, 0.f, 0.f, 0.6f), kRowSize);
    RectOf(*locked)->Stretch();
    Image* lockIcon = Controls::Picture(locked->transform(), "LockIcon", "icon/lock", engine::Colors::White,
                                        engine::Vec2(60.f));
    lockIcon->raycastTarget = false;
    // In the currency icon's place on the button, so the price stays readable under the shade.
    RectOf(*lockIcon)->SetAnchoredPosition({300.f - 105.f, 0.f});
    locked->gameObject().SetActive(false);

    auto* item = root.AddComponent<UpgradeItem>();
    item->buyButton = buy;
    item->iconImage = icon;
    item->nameText = name;
    item->priceText = price;
    item->currValueText = current;
    item->nextValueText = next;
    item->maxLevelObj = &max->gameObject();
    item->buyObj = &cash->gameObject();
    item->adObj = &ad->gameObject();
    item->buyButtonGlowImage = glow;
    item->lockedObject = &locked->gameObject();
}

// Call it once for each spawned row: every call adds its listeners again, and a press would then
// be handled more than once.
void UpgradeItem::Init(bool locked, const Configs::UpgradeConfig& config,
                       const Configs::MenuOperationScreenConfig* menuOperationScreenConfig) {
    auto& services = Infrastructure::AllServices::Container();
    _upgradesService = services.Single<MyServices::UpgradesService>();
    _currencyService = services.Single<MyServices::CurrencyService>();
    _audioService = services.Single<MyServices::AudioService>();
    _menuOperationScreenConfig = menuOperationScreenConfig;
    _upgradeConfig = &config;

    auto* staticData = services.Single<MyServices::StaticDataService>();
    const Configs::MainGameConfig* mainConfig = staticData ? staticData->GetMainGameConfig() : nullptr;
    // Without a type config the row keeps the wrench icon and the empty name that Build gave it.
    if (const Configs::UpgradeTypeConfig* typeConfig =
            mainConfig ? mainConfig->GetUpgradeTypeConfig(config.upgradeType) : nullptr) {
        if (iconImage)
            SetSpriteIfKnown(*iconImage, typeConfig->sprite, {});
        if (nameText)
            nameText->text = typeConfig->upgradeName;
    }
    if (buyButton)
        buyButton->onClick.AddListener(LifeToken(), [this] { OnUpgradeButtonPressed(); });
    // Needs the config and services assigned above, otherwise it returns without drawing anything.
    // The lock shade is set separately and is not touched by later updates.
    UpdateItem();
    if (lockedObject)
        lockedObject->SetActive(locked);
    onUpgraded.AddListener(LifeToken(), [this] {
        if (_audioService)
            _audioService->PlaySound(MyServices::SoundType::SFX, MyServices::SoundClipType::Upgrade, 0.f);
        Pulse(transform(), kUpgradeItemPulse);
    });
}

// Safe to repeat, since it only reads the services and rewrites the visuals. Whoever changes the
// cash or the level has to call it for the row to follow.
void UpgradeItem::UpdateItem() {
    if (!_upgradeConfig || !_upgradesService || !_currencyService)
        return;
    const MyServices::UpgradeType type = _upgradeConfig->upgradeType;
    const float cash = _currencyService->GetCurrencyAmount(MyServices::CurrencyID::Cash);
    const float cost = _upgradesService->GetValue(type, UpgradeValueType::Cost, 0);
    const bool max = _upgradesService->IsMaxLevel(type);
    const float current = _upgradesService->GetValue(type, UpgradeValueType::FakeValue, 0);
    // The last argument counts levels ahead: 0 reads the present level and 1 the one after the
    // next purchase.
    const float next = _upgradesService->GetValue(type, UpgradeValueType::FakeValue, 1);
    // Cash equal to the cost is enough. With a cost of 80, a balance of 80 shows the cash icon and
    // a balance of 79 the video icon.
    const bool affordable = cash >= cost;

    if (nextValueText)
        nextValueText->gameObject().SetActive(!max);
    if (buyButtonGlowImage)
        buyButtonGlowImage->gameObject().SetActive(!max);
    if (maxLevelObj)
        maxLevelObj->SetActive(max);
    if (currValueText)
        currValueText->text = fmt::format("{0:.0f}", current);
    if (nextValueText)
        nextValueText->text = fmt::format("{0:.0f}", next);
    // The purchase takes whole cash (116.7 costs 116), so the row shows that number, not a rounded one.
    if (priceText)
        priceText->text = Helpers::TextHelper::FormatCurrency(std::trunc(cost), MyServices::CurrencyID::Cash);
    // At the maximum level both icons are off, and the MAX label shows instead.
    if (buyObj)
        buyObj->SetActive(!max && affordable);
    if (adObj)
        adObj->SetActive(!max && !affordable);
    if (buyButtonGlowImage && _menuOperationScreenConfig)
        SetSpriteIfKnown(*buyButtonGlowImage,
                         affordable ? _menuOperationScreenConfig->upgradeButtonSimpleSprite
                                    : _menuOperationScreenConfig->upgradeButtonAdSprite,
                         {});
    // The glow's tint tells the two kinds apart where the configured art is not loaded.
    if (buyButtonGlowImage)
        buyButtonGlowImage->color =
            affordable ? engine::Color(0.4f, 1.f, 0.5f, 0.35f) : engine::Color(1.f, 0.75f, 0.2f, 0.35f);
}

// Level, cash and cost are read afresh rather than taken from what the row last displayed, so a
// balance that changed since the last redraw still picks the right way to pay.
void UpgradeItem::OnUpgradeButtonPressed() {
    if (!_upgradeConfig || !_upgradesService || !_currencyService)
        return;
    const MyServices::UpgradeType type = _upgradeConfig->upgradeType;
    // The button object stays active at the maximum level, so presses still arrive and are dropped
    // here.
    if (_upgradesService->IsMaxLevel(type))
        return;
    const float cash = _currencyService->GetCurrencyAmount(MyServices::CurrencyID::Cash);
    const float cost = _upgradesService->GetValue(type, UpgradeValueType::Cost, 0);
    if (cash >= cost) {
        Upgrade(false);
        return;
    }
    auto* ads = Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().adManager();
    if (!ads)
        return;
    // The row may be gone (another aircraft chosen) by the time the advertisement ends.
    engine::Ref<UpgradeItem> self(this);
    // Only the first callback grants the upgrade, and it does so through the weak reference; the
    // second does nothing, leaving level and cash as they were.
    ads->ShowRewardedAd(
        Global::AdPlacement::rwUpgrade,
        [self] {
            if (UpgradeItem* item = self.Get())
                item->Upgrade(true);
        },
        [] {});
}

// Uses the service and config unchecked, relying on OnUpgradeButtonPressed having tested both.
// When MakeUpgrade reports false, onUpgraded is not raised.
void UpgradeItem::Upgrade(bool forFree) {
    // Paid at once; the row's news (its sound and swell, the rows' refresh) waits for an advertisement
    // that paid for it to close, so the player sees and hears it.
    if (_upgradesService->MakeUpgrade(_upgradeConfig->upgradeType, forFree))
        AfterAdvertisement(*this, [this] { onUpgraded.Invoke(); });
}

} // namespace UI
