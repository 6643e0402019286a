#pragma once
#include "UI/Screens/ScreenType.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui
namespace MyServices {
class StaticDataService;
}

namespace UI {

class MenuControlsScreen;

// One section button of the menu's bottom bar. A section unlocks at a level or at a rank; a locked
// button shows its lock and what unlocks it and ignores presses.
class MenuControlButtonItem : public engine::Component {
public:
    // Editor-set on the template.
    UI::ScreenType screenType = ScreenType::Unknown;
    std::string title;
    std::string buttonSelectedSprite;
    std::string buttonDeselectedSprite;
    // The procedural button shapes look the same in both states; the tint tells them apart.
    engine::Color buttonSelectedColor = engine::Colors::White;
    engine::Color buttonDeselectedColor = engine::Colors::White;
    std::string iconSprite;
    engine::ui::Image* iconImage = nullptr;
    engine::ui::Button* button = nullptr;
    engine::GameObject* lockerObject = nullptr;
    engine::ui::Text* unlockText = nullptr;
    engine::ui::Text* titleText = nullptr;
    engine::GameObject* notificationObj = nullptr;
    // The tutorial's anchor on the button, if it has one: on only while the section is open to the
    // player, so no hand points at a locked section.
    engine::GameObject* tutorialAnchor = nullptr;
    // Shared by the bar's buttons: says what opens a locked section when it is pressed.
    engine::ui::Text* hintText = nullptr;
    // What the open operation button says: pressing it again starts the mission.
    std::string startTitle;
    std::vector<engine::GameObject*> animationObjects;
    int unlockValue = 0;
    bool useLevels = false;

    void Init(MenuControlsScreen& screen);
    // Shows whether this section is the open one and its notification dot.
    void UpdateItem();
    std::string GetUnlockText() const;
    void OnButtonPressed();
    void Update() override;

    int CurrentRank() const;
    int CurrentLevel() const;
    bool IsUnlocked() const;

    // "Level 3" / "Rank 2".
    static std::string UnlockText(bool useLevels, int unlockValue);
    // Whether a section with this rule is open to a player at `levelCounter` and `rankIndex`.
    static bool IsUnlockedFor(bool useLevels, int unlockValue, int levelCounter, int rankIndex);
    // "Reach Level 3 to open Boosters".
    static std::string LockedHint(bool useLevels, int unlockValue, const std::string& title);

    // How long a locked button shakes and its hint stays, in seconds.
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kHintSeconds = 2.5f;

private:
    engine::GameObject* HintObject() const;

    MyServices::StaticDataService* _dataService = nullptr;
    MenuControlsScreen* _menuControlsScreen = nullptr;
    // Taken once at Init: a section unlocked mid-visit opens on the next visit of the menu.
    bool _unlocked = false;
    float _shakeLeft = 0.f;
    float _hintLeft = 0.f;
    engine::Vec2 _restPosition{0.f};
};

} // namespace UI
