/*
 * Ties the menu's windows and the items spawned inside them to names the engine can build them by.
 * Each entry pairs a name with a small callback that receives an empty root object and hands it to
 * the static Build of the matching class, so layout code stays with its class and only the names
 * meet here.
 */
#include "UI/Screens/Menu/MenuTemplates.h"

#include "UI/Misc/SettingsPanel.h"
#include "UI/Screens/Boosters/BoosterItem.h"
#include "UI/Screens/Boosters/BoosterSlotItem.h"
#include "UI/Screens/Boosters/BoostersScreen.h"
#include "UI/Screens/DailyReward/DailyRewardItem.h"
#include "UI/Screens/DailyReward/DailyRewardScreen.h"
#include "UI/Screens/Menu/MenuControlsScreen.h"
#include "UI/Screens/Menu/MenuOperationScreen.h"
#include "UI/Screens/Menu/UpgradeItem.h"
#include "engine/core/Engine.h"

namespace UI {

void RegisterMenuTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("MenuControlsScreen",
                            [](engine::GameObject& root) { MenuControlsScreen::Build(root); });
    engine.RegisterTemplate("MenuOperationScreen",
                            [](engine::GameObject& root) { MenuOperationScreen::Build(root); });
    // The row is registered under the same constant that MenuOperationScreen::upgradeItemPrefab
    // defaults to, so the two stay equal if the name changes.
    engine.RegisterTemplate(MenuOperationScreen::kUpgradeItemTemplate,
                            [](engine::GameObject& root) { UpgradeItem::Build(root); });
    engine.RegisterTemplate("BoostersScreen", [](engine::GameObject& root) { BoostersScreen::Build(root); });
    engine.RegisterTemplate(BoostersScreen::kSlotTemplate,
                            [](engine::GameObject& root) { BoosterSlotItem::Build(root); });
    engine.RegisterTemplate(BoostersScreen::kBoosterItemTemplate,
                            [](engine::GameObject& root) { BoosterItem::Build(root); });
    engine.RegisterTemplate("DailyRewardScreen",
                            [](engine::GameObject& root) { DailyRewardScreen::Build(root); });
    engine.RegisterTemplate(DailyRewardScreen::kItemTemplate,
                            [](engine::GameObject& root) { DailyRewardItem::Build(root); });
    // The settings panel registers itself, so its template name is not repeated here.
    SettingsPanel::RegisterTemplate(engine);
}

} // namespace UI
