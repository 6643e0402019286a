#pragma once
#include "Infrastructure/Service.h"

namespace Menu {
class MenuManager;
}

namespace MyServices {

class BaseUnitsService : public Infrastructure::Service {
public:
    void DeclareOtherServices() override;
    void Initialize() override;
    // Called by the menu state before the menu manager starts.
    void FindMenuManager();

private:
    Menu::MenuManager* _menuManager = nullptr;
};

} // namespace MyServices
