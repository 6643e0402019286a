/*
 * Draws one booster slot and handles a tap on it: an open slot becomes the screen's selected one,
 * a closed slot offers a rewarded advertisement that adds a slot. The item stores only its index;
 * whether it is open, selected or filled is asked from the service and the screen each time. Init
 * must run before the slot can answer a tap, and UpdateItem must be called again after a change
 * elsewhere for the slot to show it.
 */
#include "UI/Screens/Boosters/BoosterSlotItem.h"

#include "Configs/BoosterConfig.h"
#include "Configs/MainGameConfig.h"
#include "Data/BoostersData.h"
#include "Global/AdPlacement.h"
#include "Helpers/TextHelper.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Boosters/BoostersService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "UI/AfterAdvertisement.h"
#include "UI/Palette.h"
#include "UI/Screens/Boosters/BoostersScreen.h"
#include "UI/Screens/Menu/MenuSprites.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Layout.h"

#include <fmt/format.h>

namespace UI {
namespace {

using namespace engine::ui;

constexpr engine::Vec2 kSlotSize{230.f, 230.f};
constexpr engine::Vec2 kNumberPlateSize{110.f, 52.f};
const engine::Color kSlotColor{0.10f, 0.13f, 0.19f, 0.92f};
// Without the configured border art the selected slot still stands out by its colour.
const engine::Color kSelectedBorder = UI::Palette::kAccent;
const engine::Color kDeselectedBorder{0.35f, 0.42f, 0.55f, 1.f};
const engine::Color kBadgeColor = UI::Palette::kAccent;

} // namespace

void BoosterSlotItem::Build(engine::GameObject& root) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetSizeDelta(kSlotSize);
    auto* layout = root.AddComponent<LayoutElement>();
    layout->preferredWidth = kSlotSize.x;
    // The extra 60 points hold the number under the slot. Measured from the centre of the
    // 290-point height, the border moved up by 30 spans 145 to -85, and the number plate spans -93
    // to -145, which leaves a gap of 8.
    layout->preferredHeight = kSlotSize.y + 60.f;
    engine::Transform& t = root.transform();

    Image* border = Controls::Picture(t, "Border", "shape/rounded", kDeselectedBorder, kSlotSize);
    RectOf(*border)->SetAnchoredPosition({0.f, 30.f});
    auto* button = border->gameObject().AddComponent<Button>();
    // The button sits on the border, so the border is its target graphic and the part of the slot
    // that takes the tap.
    button->targetGraphic = engine::Ref<Graphic>(border);
    // 16 points smaller than the border in both directions, so 8 points of border colour stay
    // visible on each side.
    Image* inner = Controls::Picture(border->transform(), "Inner", "shape/rounded", kSlotColor,
                                     kSlotSize - engine::Vec2(16.f));
    inner->raycastTarget = false;
    Image* icon = Controls::Picture(border->transform(), "BoosterIcon", "icon/rocket", engine::Colors::White,
                                    engine::Vec2(120.f));
    icon->raycastTarget = false;
    // Hidden until UpdateItem finds a booster in this slot; the rocket is only a placeholder
    // sprite.
    icon->gameObject().SetActive(false);

    Image* ad = Controls::IconBadge(border->transform(), "AdIcon", kBadgeColor, 90.f, "Camera",
                                    "icon/video-camera", 52.f);
    ad->gameObject().SetActive(false);

    // The ordinal stands over the menu's 3D scene (the aircraft, the base): on a plate of its own it reads
    // over a white wing as well as over the sea.
    Image* numberPlate =
        Controls::Picture(t, "SlotNumberPlate", "shape/rounded", kSlotColor, kNumberPlateSize);
    numberPlate->raycastTarget = false;
    RectOf(*numberPlate)->SetAnchoredPosition({0.f, -kSlotSize.y * 0.5f - 4.f});
    Text* number = Controls::Label(t, "SlotNumber", "", 40, TextAnchor::MiddleCenter, {kSlotSize.x, 56.f});
    number->fontStyle = Text::FontStyle::Bold;
    number->raycastTarget = false;
    // Placed at the same point as its plate and created after it, so the number is drawn on top.
    RectOf(*number)->SetAnchoredPosition({0.f, -kSlotSize.y * 0.5f - 4.f});

    auto* item = root.AddComponent<BoosterSlotItem>();
    item->selectedBoosterIcon = icon;
    item->slotNumberText = number;
    item->selectButton = button;
    item->borderImage = border;
    item->adIcon = &ad->gameObject();
}

// Meant to run once per item, since each call adds another click listener.
void BoosterSlotItem::Init(BoostersScreen* boostersScreen, int slotIndex) {
    auto& services = Infrastructure::AllServices::Container();
    _boostersScreen = boostersScreen;
    _slotIndex = slotIndex;
    _boostersService = services.Single<MyServices::BoostersService>();
    auto* dataService = services.Single<MyServices::StaticDataService>();
    _boostersPackConfig = dataService && dataService->GetMainGameConfig()
                              ? &dataService->GetMainGameConfig()->boostersPackConfig
                              : nullptr;
    if (selectButton)
        selectButton->onClick.AddListener(LifeToken(), [this] { OnSelectButtonPressed(); });
    if (slotNumberText)
        slotNumberText->text =
            fmt::format("{0}{1}", SlotNumber(), Helpers::TextHelper::ToNumberEnding(SlotNumber()));
    // Comes last because it needs the index, the screen, the service and the config set above.
    UpdateItem();
}

// Slot indexes start at 0: with two slots, 0 and 1 are open and 2 is not. The amount is asked for
// on each call, so a newly added slot counts at once. Without the service no slot is open.
bool BoosterSlotItem::IsActiveSlot() const {
    return _boostersService && _slotIndex <= _boostersService->BoosterSlotsAmount() - 1;
}

// Searches the active boosters for the one placed in this slot. Null means the slot is empty; if
// two entries named the same slot, the first would be used.
Data::BoosterEntity* BoosterSlotItem::SelectedBoosterEntity() const {
    if (!_boostersService)
        return nullptr;
    for (Data::BoosterEntity* entity : _boostersService->GetActiveBoostersEntities())
        if (entity->activeSlot == _slotIndex)
            return entity;
    return nullptr;
}

const Configs::BoosterConfig* BoosterSlotItem::SelectedBoosterConfig() const {
    const Data::BoosterEntity* entity = SelectedBoosterEntity();
    return entity && _boostersService ? _boostersService->GetBoosterConfig(entity->boosterType) : nullptr;
}

// Repaints the border, the advertisement badge and the booster icon independently, so a missing
// widget does not hold up the others.
void BoosterSlotItem::UpdateItem() {
    const bool selected = _boostersScreen && _boostersScreen->SelectedBoosterSlot() == _slotIndex;
    if (borderImage) {
        if (_boostersPackConfig)
            SetSpriteIfKnown(*borderImage,
                             selected ? _boostersPackConfig->boosterSlotBorderSelectedSprite
                                      : _boostersPackConfig->boosterSlotBorderDeselectedSprite,
                             borderImage->SpriteName());
        // The colour changes even without the pack config, so the selection can still be seen.
        borderImage->color = selected ? kSelectedBorder : kDeselectedBorder;
    }
    if (adIcon)
        adIcon->SetActive(!IsActiveSlot());
    const Configs::BoosterConfig* config = SelectedBoosterConfig();
    if (selectedBoosterIcon) {
        if (config)
            SetSpriteIfKnown(*selectedBoosterIcon, config->boosterIcon, selectedBoosterIcon->SpriteName());
        // The icon needs both an open slot and a booster in it. Its sprite is set above, before it
        // is shown, so the placeholder does not appear first.
        selectedBoosterIcon->gameObject().SetActive(IsActiveSlot() && config != nullptr);
    }
}

void BoosterSlotItem::OnSelectButtonPressed() {
    if (!_boostersScreen)
        return;
    // An open slot is just selected; the code below runs only for a closed one.
    if (IsActiveSlot()) {
        _boostersScreen->SelectSlot(_slotIndex);
        return;
    }
    auto* ads = Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().adManager();
    if (!ads)
        return;
    // The callbacks run later, when this item may no longer exist, so they hold a Ref and ask it
    // before each use.
    engine::Ref<BoosterSlotItem> self(this);
    ads->ShowRewardedAd(
        Global::AdPlacement::rwBoosterSlot,
        [self] {
            BoosterSlotItem* slot = self.Get();
            if (!slot || !slot->_boostersService)
                return;
            slot->_boostersService->AddAdditionalSlot();
            // The slot opens behind the advertisement; the player sees it open as the advertisement goes.
            AfterAdvertisement(*slot, [self] {
                // Asked again because more time passes between the reward and the end of the
                // advertisement. Selecting comes before the pulse, so the slot moves with its
                // selection already requested.
                if (BoosterSlotItem* opened = self.Get()) {
                    if (opened->_boostersScreen)
                        opened->_boostersScreen->SelectSlot(opened->_slotIndex);
                    Pulse(opened->transform());
                }
            });
        },
        [] {});
}

} // namespace UI
