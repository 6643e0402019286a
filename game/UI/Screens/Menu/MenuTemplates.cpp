#include "UI/Screens/Menu/MenuTemplates.h"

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
    engine.RegisterTemplate(MenuOperationScreen::kUpgradeItemTemplate,
                            [](engine::GameObject& root) { UpgradeItem::Build(root); });
}

} // namespace UI
