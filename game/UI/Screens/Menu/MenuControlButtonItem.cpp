/*
 * Drives one section button of the menu bar: it decides whether the section is unlocked, draws the
 * button to match, and either passes a press on to the screen or answers it with a shake and a
 * hint. Init has to run first, because it stores the screen, the unlock state and the rest
 * position that the other methods read. The screen calls UpdateItem again after the opened section
 * changes, and Update runs down the shake and hint timers that a press on a locked button starts.
 */
#include "UI/Screens/Menu/MenuControlButtonItem.h"

#include "Configs/MenuControlsScreenConfig.h"
#include "Data/DataHolder.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Base/BaseUnitsService.h"
#include "MyServices/Boosters/BoostersService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "UI/Screens/Menu/MenuControlsScreen.h"
#include "UI/Screens/Menu/MenuSprites.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <fmt/format.h>

namespace UI {

std::string MenuControlButtonItem::UnlockText(bool useLevels, int unlockValue) {
    return fmt::format("{0} {1}", useLevels ? "Level" : "Rank", unlockValue);
}

std::string MenuControlButtonItem::LockedHint(bool useLevels, int unlockValue, const std::string& title) {
    return fmt::format("Reach {0} to open {1}", UnlockText(useLevels, unlockValue), title);
}

// The rank arrives as a zero-based index while unlock values count from 1, hence the + 1. For a
// section that opens at rank 2, rankIndex 0 gives 1 >= 2 and stays locked, and rankIndex 1 gives 2
// >= 2 and opens.
bool MenuControlButtonItem::IsUnlockedFor(bool useLevels, int unlockValue, int levelCounter, int rankIndex) {
    return useLevels ? levelCounter >= unlockValue : rankIndex + 1 >= unlockValue;
}

int MenuControlButtonItem::CurrentRank() const {
    const Data::DataHolder* holder = _dataService ? _dataService->GetDataHolder() : nullptr;
    return holder ? holder->currentRankIndex + 1 : 1;
}

// Without saved data both the level and the rank fall back to 1, so a section with unlock value 1
// is still open.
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
    if (tutorialAnchor)
        tutorialAnchor->SetActive(_unlocked);
    // The padlock sits smaller between the unlock text and the title, so it covers neither.
    if (iconImage && !_unlocked) {
        if (auto* rect = engine::ui::RectOf(iconImage->gameObject())) {
            rect->SetSizeDelta(engine::Vec2(64.f));
            rect->SetAnchoredPosition({0.f, 6.f});
        }
    }
    // Update offsets the shake from this position, so it is read here, before a press can move the
    // button.
    if (auto* rect = engine::ui::RectOf(gameObject()))
        _restPosition = rect->AnchoredPosition();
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
    // A section with an empty startTitle keeps the title that Init wrote.
    if (titleText && !startTitle.empty())
        titleText->text = open ? startTitle : title;
    // For a locked section the dot is left as it was built, which is hidden.
    if (!_unlocked || !notificationObj)
        return;
    bool notify = false;
    if (screenType == ScreenType::MenuBaseScreen) {
        auto* base = Infrastructure::AllServices::Container().Single<MyServices::BaseUnitsService>();
        notify = base && base->NeedShowNotification();
    } else if (screenType == ScreenType::MenuBoosters) {
        auto* boosters = Infrastructure::AllServices::Container().Single<MyServices::BoostersService>();
        notify = boosters && boosters->CanMakeAnyUpgrade();
    }
    notificationObj->SetActive(notify);
}

void MenuControlButtonItem::OnButtonPressed() {
    if (!_menuControlsScreen)
        return;
    if (_unlocked) {
        _menuControlsScreen->OpenSection(*this);
        return;
    }
    // A locked section answers: the button shakes and the hint says what opens it.
    _shakeLeft = kShakeSeconds;
    if (hintText) {
        hintText->text = LockedHint(useLevels, unlockValue, title);
        HintObject()->SetActive(true);
        _hintLeft = kHintSeconds;
    }
}

// Callers test hintText first, as it is dereferenced here. A text without a parent is shown and
// hidden by itself.
engine::GameObject* MenuControlButtonItem::HintObject() const {
    // The text sits on a plate; the plate is what shows and hides.
    engine::Transform* parent = hintText->transform().Parent();
    return parent ? &parent->gameObject() : &hintText->gameObject();
}

void MenuControlButtonItem::Update() {
    const float delta = engine().time().unscaledDeltaTime;
    if (_shakeLeft > 0.f) {
        _shakeLeft = std::max(0.f, _shakeLeft - delta);
        // A few quick swings that die away, then the button is back where it was.
        constexpr float kAmplitude = 18.f;
        constexpr float kSwingsPerSecond = 14.f;
        // Fades the swing in step with the time left. With 0.2 s of the 0.4 s left, fade is 0.5
        // and 2.8 swings have passed, so the sine is about -0.95 and the offset about -8.6.
        const float fade = _shakeLeft / kShakeSeconds;
        const float offset =
            kAmplitude * fade * std::sin((kShakeSeconds - _shakeLeft) * kSwingsPerSecond * 6.2831853f);
        if (auto* rect = engine::ui::RectOf(gameObject()))
            rect->SetAnchoredPosition(_restPosition + engine::Vec2(_shakeLeft > 0.f ? offset : 0.f, 0.f));
    }
    if (_hintLeft > 0.f) {
        _hintLeft -= delta;
        // The bar's buttons share one hint text, so a button hides it only while it still shows
        // that button's own message. If Boosters is pressed and Base one second later, the
        // Boosters timer runs out first, finds the Base message and leaves it for the Base timer
        // to hide.
        if (_hintLeft <= 0.f && hintText && hintText->text == LockedHint(useLevels, unlockValue, title))
            HintObject()->SetActive(false);
    }
}

} // namespace UI
