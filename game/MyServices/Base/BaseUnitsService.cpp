#include "MyServices/Base/BaseUnitsService.h"

#include "Menu/MenuManager.h"
#include "engine/core/Engine.h"

namespace MyServices {

void BaseUnitsService::DeclareOtherServices() {}

void BaseUnitsService::Initialize() {
    Service::Initialize();
}

} // namespace MyServices

namespace MyServices {

void BaseUnitsService::FindMenuManager() {
    _menuManager = engine::Engine::Current().FindObjectOfType<Menu::MenuManager>();
}

} // namespace MyServices
