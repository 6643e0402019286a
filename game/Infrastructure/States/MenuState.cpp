/*
 * Starts the menu once its scene is loaded. The base units service looks for the menu manager
 * before that manager's Init runs, so Init can count on the lookup having been made.
 */
#include "Infrastructure/States/MenuState.h"

#include "Global/GlobalVariables.h"
#include "Infrastructure/AllServices.h"
#include "Menu/MenuManager.h"
#include "MyServices/Base/BaseUnitsService.h"
#include "engine/core/Engine.h"

namespace Infrastructure {

void MenuState::Enter() {
    engine::Log::Info("Entering MenuState");
    Global::GlobalVariables::canShowMenuRewardAd = true;
    AllServices::Container().Single<MyServices::BaseUnitsService>()->FindMenuManager();
    if (auto* menuManager = engine::Engine::Current().FindObjectOfType<Menu::MenuManager>())
        menuManager->Init();
}

} // namespace Infrastructure
