#pragma once
#include "UI/Screens/UIScreenAnimated.h"

#include <vector>

namespace Configs {
struct MenuControlsScreenConfig;
}
namespace Menu {
class MenuManager;
}

namespace engine::ui {
class Button;
}

namespace UI {

class MenuControlButtonItem;

// The menu's permanent bottom bar: its section buttons switch between the operation, boosters and
// base sections; pressing the operation button while the operation section is open starts the mission.
class MenuControlsScreen : public UIScreenAnimated {
public:
    // Lays the bar out on a template's root object.
    static void Build(engine::GameObject& root);

    // In bar order; the second one is the operation section opened at start.
    std::vector<MenuControlButtonItem*> menuControlButtons;
    // Opens the daily rewards; its dot shows while today's reward waits.
    engine::ui::Button* dailyRewardButton = nullptr;
    engine::GameObject* dailyRewardNotification = nullptr;

    UI::ScreenType ScreenType() const override { return ScreenType::MenuControlsScreen; }
    void Initialize() override;
    void Update() override;

    void OpenSection(MenuControlButtonItem& item);
    // Refreshes every button; the base units service also calls it on each experience tick.
    void UpdateControls();
    // The first button of the type, or null.
    MenuControlButtonItem* GetMenuControlButton(UI::ScreenType type) const;

    UI::ScreenType OpenedScreen() const { return _openedScreen; }
    // Null before Initialize or without a UI configuration.
    const Configs::MenuControlsScreenConfig* Config() const;

private:
    void UpdateDailyRewardNotification();
    void OnOpen(UI::ScreenType type);
    void OnClose(UI::ScreenType type);

    UI::ScreenType _openedScreen = ScreenType::Unknown;
    Menu::MenuManager* _menuManager = nullptr;
};

} // namespace UI
