/*
 * Pairs the names of the base section's three windows with the functions that build them. Each
 * lambda captures nothing and passes its root object to the window's static Build; no window is
 * built during registration itself.
 */
#include "UI/Screens/Base/BaseWindowTemplates.h"

#include "UI/Screens/Base/BaseUnitActiveScreen.h"
#include "UI/Screens/Base/BaseUnitPurchaseScreen.h"
#include "UI/Screens/Base/MenuBaseScreen.h"
#include "engine/core/Engine.h"

namespace UI {

void RegisterBaseWindowTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("MenuBaseScreen", [](engine::GameObject& root) { MenuBaseScreen::Build(root); });
    engine.RegisterTemplate("BaseUnitPurchaseScreen",
                            [](engine::GameObject& root) { BaseUnitPurchaseScreen::Build(root); });
    engine.RegisterTemplate("BaseUnitActiveScreen",
                            [](engine::GameObject& root) { BaseUnitActiveScreen::Build(root); });
}

} // namespace UI
