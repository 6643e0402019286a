#include "UI/Screens/Menu/MenuControlButtonItem.h"

#include "Configs/MenuControlsScreenConfig.h"
#include "Data/DataHolder.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Boosters/BoostersService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "UI/Screens/Menu/MenuControlsScreen.h"
#include "UI/Screens/Menu/MenuSprites.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace UI {

std::string MenuControlButtonItem::UnlockText(bool useLevels, int unlockValue) {
    return fmt::format("{0} {1}", useLevels ? "Level" : "Rank", unlockValue);
}

bool MenuControlButtonItem::IsUnlockedFor(bool useLevels, int unlockValue, int levelCounter, int rankIndex) {
    return useLevels ? levelCounter >= unlockValue : rankIndex + 1 >= unlockValue;
}

int MenuControlButtonItem::CurrentRank() const {
    const Data::DataHolder* holder = _dataService ? _dataService->GetDataHolder() : nullptr;
    return holder ? holder->currentRankIndex + 1 : 1;
}

int MenuControlButtonItem::CurrentLevel() const {
    const Data::DataHolder* holder = _dataService ? _dataService->GetDataHolder() : nullptr;
    return holder ? holder->currentLevelCounter : 1;
}

bool MenuControlButtonItem::IsUnlocked() const {
    return IsUnlockedFor(useLevels, unlockValue, CurrentLevel(), CurrentRank() - 1);
}

std::string MenuControlButtonItem::GetUnlockText() const {
    return UnlockText(useLevels, unlockValue);
}

void MenuControlButtonItem::Init(MenuControlsScreen& screen) {
    auto& services = Infrastructure::AllServices::Container();
    _dataService = services.Single<MyServices::StaticDataService>();
    _menuControlsScreen = &screen;
    _unlocked = IsUnlocked();

    if (button)
        button->onClick.AddListener(LifeToken(), [this] { OnButtonPressed(); });
    if (unlockText)
        unlockText->text = GetUnlockText();
    if (iconImage) {
        const Configs::MenuControlsScreenConfig* config = screen.Config();
        SetSpriteIfKnown(*iconImage, _unlocked || !config ? iconSprite : config->lockedIconSprite,
                         _unlocked ? iconSprite : kLockedIconFallback);
    }
    if (lockerObject)
        lockerObject->SetActive(!_unlocked);
    if (titleText)
        titleText->text = title;
    UpdateItem();
}

void MenuControlButtonItem::UpdateItem() {
    const bool open = _menuControlsScreen && _menuControlsScreen->OpenedScreen() == screenType;
    if (button) {
        if (auto* image = gameObject().GetComponent<engine::ui::Image>()) {
            SetSpriteIfKnown(*image, open ? buttonSelectedSprite : buttonDeselectedSprite,
                             image->SpriteName());
            image->color = open ? buttonSelectedColor : buttonDeselectedColor;
        }
    }
    for (engine::GameObject* object : animationObjects)
        if (object)
            object->SetActive(open);
    if (!_unlocked || !notificationObj)
        return;
    // The base service cannot yet tell whether a base unit awaits collection; until it can, the base's
    // dot stays hidden.
    bool notify = false;
    if (screenType == ScreenType::MenuBoosters) {
        auto* boosters = Infrastructure::AllServices::Container().Single<MyServices::BoostersService>();
        notify = boosters && boosters->CanMakeAnyUpgrade();
    }
    notificationObj->SetActive(notify);
}

void MenuControlButtonItem::OnButtonPressed() {
    if (!_unlocked || !_menuControlsScreen)
        return;
    _menuControlsScreen->OpenSection(*this);
}

} // namespace UI
