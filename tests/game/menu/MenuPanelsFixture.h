/*
 * Starts every menu panel test from a freshly booted menu and lets the test act on the scene
 * through slash-separated object paths. SetUp boots the harness and obtains the input driver;
 * after that Tap sends touches, while Text, Shown and SpriteOf read back what the widgets display.
 * The harness and the driver are shared by all these helpers, so booting has to come first. Game
 * state that is not on screen is reached through the global service container.
 */
#pragma once
// The menu scene booted as a player finds it, with the paths of the top bar and the daily popup, for the
// menu panel tests.
#include "GameHarness.h"
#include "PlayerGestures.h"
#include "ScreenFit.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Helpers/CalculationHelper.h"
#include "Helpers/TextHelper.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/MenuState.h"
#include "Menu/MenuAircraft.h"
#include "Menu/MenuManager.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "UI/Misc/RotatingObject.h"
#include "UI/Misc/TopBalancePanel.h"
#include "UI/Misc/UserGenerator.h"
#include "UI/Screens/DailyReward/DailyRewardItem.h"
#include "UI/Screens/DailyReward/DailyRewardScreen.h"
#include "UI/Screens/Menu/MenuOperationScreen.h"
#include "UI/Screens/Menu/UpgradeItem.h"
#include "UI/SpriteSheet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/json/Enum.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using Infrastructure::AllServices;
namespace Automation = engine::ui::Automation;

namespace menu_panels_tests {

// Scene paths are matched by name at run time, so renaming an object breaks the tests without a
// compile error. Tests append child names to the panel paths, as in kRank + "/TitleText".
constexpr const char* kTopBar = "UIRoot/Controls/MenuControlsScreen/TopBar";
constexpr const char* kSettings = "UIRoot/Controls/MenuControlsScreen/TopBar/SettingsPanel";
constexpr const char* kCash = "UIRoot/Controls/MenuControlsScreen/TopBar/CurrenciesPanel/Cash/Amount";
constexpr const char* kGems = "UIRoot/Controls/MenuControlsScreen/TopBar/CurrenciesPanel/Gem/Amount";
constexpr const char* kRank = "UIRoot/Controls/MenuControlsScreen/TopBar/RankPanel";
constexpr const char* kDailyButton = "UIRoot/Controls/MenuControlsScreen/TopBar/DailyRewardButton";
constexpr const char* kDaily = "UIRoot/Popups/DailyRewardScreen/CentralPart";

// Looks the service up on each call. After a Restart, call it again instead of keeping the earlier
// pointer.
template <class T> T* PanelsService() {
    return AllServices::Container().Single<T>();
}

// The object at a path of names below a root object (the first path element).
inline engine::GameObject* ObjectAt(engine::Engine& engine, const std::string& path) {
    const auto slash = path.find('/');
    engine::GameObject* root = engine.Find(path.substr(0, slash));
    // A path without a slash names the root itself. Without this exit, npos + 1 would wrap to 0
    // and the root would be searched for its own name.
    if (!root || slash == std::string::npos)
        return root;
    engine::Transform* found = root->transform().Find(path.substr(slash + 1));
    return found ? &found->gameObject() : nullptr;
}

class MenuPanelsTest : public ::testing::Test {
protected:
    void SetUp() override { BootToMenu(); }
    // The clock override is static state, so it would outlive this fixture and reach later tests
    // if it were not cleared here.
    void TearDown() override { engine::DateTime::ClearClockOverride(); }

    void BootToMenu() {
        // A fatal failure inside a helper only returns from that helper; the macro makes this
        // function stop as well.
        ASSERT_NO_FATAL_FAILURE(
            testing_support::BootIntoMenu(game, driver, kDailyButton, engine::ScriptedInput::Pointer::Touch));
        game.Step(0.5f);
    }
    void Tap(const std::string& path) { testing_support::TapReachable(game, *driver, path); }
    std::string Text(const std::string& path) {
        return Automation::WidgetText(game.Engine(), path).value_or("<none>");
    }
    bool Shown(const std::string& path) { return testing_support::WidgetShown(game, path); }
    std::string SpriteOf(const std::string& path) {
        engine::GameObject* object = ObjectAt(game.Engine(), path);
        auto* image = object ? object->GetComponent<engine::ui::Image>() : nullptr;
        return image ? image->SpriteName() : "<none>";
    }
    // Hands out the live data by reference, so a write takes effect directly, without passing
    // through a service.
    Data::DataHolder& Data() { return *PanelsService<MyServices::StaticDataService>()->GetDataHolder(); }

    testing_support::GameHarness game;
    // Null until BootToMenu has run; Tap dereferences it without a check.
    engine::ScriptedInput* driver = nullptr;
};

} // namespace menu_panels_tests
