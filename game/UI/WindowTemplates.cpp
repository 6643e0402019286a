/*
 * Ties template names to callbacks that hand a root object to the matching Build function, then
 * lets the menu and base groups add their own.
 */
#include "UI/WindowTemplates.h"

#include "UI/Screens/Base/BaseWindowTemplates.h"
#include "UI/Screens/InGame/InGameBoosterItem.h"
#include "UI/Screens/InGame/InGameScreen.h"
#include "UI/Screens/InGame/TargetLocatorArrow.h"
#include "UI/Screens/InGame/TargetsLocator.h"
#include "UI/Screens/LevelEnd/DestroyedObjectItem.h"
#include "UI/Screens/LevelEnd/DestroyedObjectsPanel.h"
#include "UI/Screens/LevelEnd/LoseScreen.h"
#include "UI/Screens/LevelEnd/PreWinScreen.h"
#include "UI/Screens/LevelEnd/RewardScreen.h"
#include "UI/Screens/LevelEnd/WinScreen.h"
#include "UI/Screens/Menu/MenuTemplates.h"
#include "UI/Screens/Pause/PauseScreen.h"

namespace UI {

// The lambdas capture nothing and take what they need from the root they receive, so they stay
// valid however long the engine keeps them.
void RegisterWindowTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("InGameScreen", [](engine::GameObject& root) { InGameScreen::Build(root); });
    // Where the owning class has a constant for the name, it is used here, so a changed value
    // reaches the registration too; a literal such as "InGameScreen" has to be kept equal to the
    // configured name by hand.
    engine.RegisterTemplate(InGameScreen::kBoosterItemTemplate,
                            [](engine::GameObject& root) { InGameBoosterItem::Build(root); });
    engine.RegisterTemplate(TargetsLocator::kArrowTemplate,
                            [](engine::GameObject& root) { TargetLocatorArrow::Build(root); });
    engine.RegisterTemplate("PreWinScreen", [](engine::GameObject& root) { PreWinScreen::Build(root); });
    engine.RegisterTemplate("WinScreen", [](engine::GameObject& root) { WinScreen::Build(root); });
    engine.RegisterTemplate(DestroyedObjectsPanel::kItemTemplate,
                            [](engine::GameObject& root) { DestroyedObjectItem::Build(root); });
    engine.RegisterTemplate("LoseScreen", [](engine::GameObject& root) { LoseScreen::Build(root); });
    // No flow opens the reward box; developers spawn it by this name.
    engine.RegisterTemplate(RewardScreen::kTemplate,
                            [](engine::GameObject& root) { RewardScreen::Build(root); });
    engine.RegisterTemplate(PauseScreen::kTemplate,
                            [](engine::GameObject& root) { PauseScreen::Build(root); });
    // These two groups register through their own functions, so their windows are not listed here.
    RegisterMenuTemplates(engine);
    RegisterBaseWindowTemplates(engine);
}

} // namespace UI
