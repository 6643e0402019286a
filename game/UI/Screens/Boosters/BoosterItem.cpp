/*
 * Draws one booster as a tappable cell and passes a tap to the boosters service, together with the
 * slot selected in the screen. Build makes the widgets, Init ties them to a config and to the
 * booster's entity and connects the tap, and UpdateItem repaints the cell from the current rank
 * and entity. A tap does not repaint the cell by itself: the new state shows once UpdateItem is
 * called again.
 */
#include "UI/Screens/Boosters/BoosterItem.h"

#include "Configs/BoosterConfig.h"
#include "Configs/MainGameConfig.h"
#include "Data/BoostersData.h"
#include "Data/DataHolder.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Boosters/BoostersService.h"
#include "MyServices/StaticData/StaticDataService.h"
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

constexpr engine::Vec2 kItemSize{290.f, 330.f};
// Without the configured background art an equipped booster still stands out by its colour.
const engine::Color kUnlockedBg{0.14f, 0.18f, 0.26f, 0.95f};
const engine::Color kSelectedBg{0.20f, 0.55f, 0.32f, 0.95f};
const engine::Color kLevelColor = UI::Palette::kAccent;

} // namespace

void BoosterItem::Build(engine::GameObject& root) {
    Button* button = Controls::CellButton(root, kItemSize, "shape/rounded", kUnlockedBg);
    // The cell's own Image serves as the background that UpdateItem recolours.
    Image* background = root.GetComponent<Image>();
    engine::Transform& t = root.transform();

    Image* icon = Controls::Picture(t, "Icon", "icon/rocket", engine::Colors::White, engine::Vec2(140.f));
    icon->raycastTarget = false;
    RectOf(*icon)->SetAnchoredPosition({0.f, 40.f});
    Text* title = Controls::Label(t, "Title", "", 34, TextAnchor::MiddleCenter, {kItemSize.x - 20.f, 50.f});
    title->raycastTarget = false;
    RectOf(*title)->SetAnchoredPosition({0.f, -90.f});

    Text* levelText = Controls::LabelBadge(t, "Level", kLevelColor, 74.f, "LevelText", 38);
    // The badge is the parent of the returned text. It is kept so that UpdateItem can hide the
    // plate along with the number.
    engine::GameObject* level = &levelText->transform().Parent()->gameObject();
    // For a cell of 290 by 330 this gives (105, 125), which is 40 points in from the top right
    // corner on both axes.
    RectOf(*level)->SetAnchoredPosition({kItemSize.x * 0.5f - 40.f, kItemSize.y * 0.5f - 40.f});

    // Takes the touches of a locked booster, so it cannot be equipped.
    Image* locker =
        Controls::Picture(t, "Locked", "shape/rounded", engine::Color(0.f, 0.f, 0.f, 0.7f), kItemSize);
    Image* lock = Controls::Picture(locker->transform(), "LockIcon", kLockedIconFallback,
                                    engine::Colors::White, engine::Vec2(90.f));
    lock->raycastTarget = false;
    RectOf(*lock)->SetAnchoredPosition({0.f, 60.f});
    Text* lockedText = Controls::Label(locker->transform(), "LockedText", "", 38, TextAnchor::MiddleCenter,
                                       {kItemSize.x, 56.f});
    lockedText->raycastTarget = false;
    RectOf(*lockedText)->SetAnchoredPosition({0.f, -25.f});
    // This button gets no listener; it is there so that the lock takes the tap in place of the
    // cell's button beneath it.
    locker->gameObject().AddComponent<Button>();
    locker->gameObject().SetActive(false);

    auto* item = root.AddComponent<BoosterItem>();
    item->bgImage = background;
    item->iconImage = icon;
    item->titleText = title;
    item->lockedText = lockedText;
    item->levelText = levelText;
    item->levelObject = level;
    item->lockedObject = &locker->gameObject();
    item->selectButton = button;
}

// Meant to run once per item, since each call adds another click listener and a tap would then
// select the booster more than once.
void BoosterItem::Init(BoostersScreen* boostersScreen, const Configs::BoosterConfig* boosterConfig) {
    auto& services = Infrastructure::AllServices::Container();
    _boostersScreen = boostersScreen;
    _boosterConfig = boosterConfig;
    _dataService = services.Single<MyServices::StaticDataService>();
    _boostersService = services.Single<MyServices::BoostersService>();
    // May stay null; UpdateItem then leaves the background sprite alone and relies on the colours.
    _boostersPackConfig = _dataService && _dataService->GetMainGameConfig()
                              ? &_dataService->GetMainGameConfig()->boostersPackConfig
                              : nullptr;
    // Without a config or the service the item stays as Build left it, with no tap connected.
    if (!_boosterConfig || !_boostersService)
        return;
    // Kept as a pointer, so UpdateItem reads the current slot and level without asking the service
    // again.
    _boosterEntity = _boostersService->GetBoosterEntity(_boosterConfig->boosterType);
    if (iconImage)
        SetSpriteIfKnown(*iconImage, _boosterConfig->boosterIcon, iconImage->SpriteName());
    if (titleText)
        titleText->text = _boosterConfig->title;
    if (lockedText)
        lockedText->text = fmt::format("Rank {0}", _boosterConfig->unlockRank);
    if (selectButton)
        selectButton->onClick.AddListener(LifeToken(), [this] { OnSelected(); });
    UpdateItem();
}

// Can be called at any time after Init and as often as needed: it reads the state afresh and adds
// no listeners.
void BoosterItem::UpdateItem() {
    if (!_boosterConfig || !_dataService || !_dataService->GetDataHolder())
        return;
    const int rankIndex = _dataService->GetDataHolder()->currentRankIndex;
    const bool unlocked = _boosterConfig->IsUnlocked(rankIndex);
    // A negative activeSlot means the booster is in no slot; slot 0 is a real slot, hence >= 0. A
    // missing entity counts as not equipped.
    const bool equipped = _boosterEntity && _boosterEntity->activeSlot >= 0;
    if (lockedObject)
        lockedObject->SetActive(!unlocked);
    if (levelObject)
        levelObject->SetActive(unlocked && equipped);
    // The level comes from the first upgrade entry. The check for an empty list must come first,
    // as front() on an empty vector is undefined; in that case the text stays as it was.
    if (levelText && _boosterEntity && !_boosterEntity->upgradeData.upgradeEntities.empty())
        levelText->text =
            fmt::format("{0}", _boosterEntity->upgradeData.upgradeEntities.front().upgradeLevel);
    if (bgImage) {
        if (_boostersPackConfig)
            SetSpriteIfKnown(*bgImage,
                             equipped ? _boostersPackConfig->selectedMenuBoosterItemBg
                                      : _boostersPackConfig->unlockedMenuBoosterItemBg,
                             bgImage->SpriteName());
        // A locked booster that is not equipped gets the unlocked colour too; the dark lock drawn
        // over the cell is what sets it apart.
        bgImage->color = equipped ? kSelectedBg : kUnlockedBg;
    }
}

// The slot is read from the screen at the moment of the tap, so one item can go into whichever
// slot is selected then.
void BoosterItem::OnSelected() {
    if (_boostersService && _boostersScreen && _boosterConfig)
        _boostersService->SelectBooster(_boostersScreen->SelectedBoosterSlot(), _boosterConfig->boosterType);
}

} // namespace UI
