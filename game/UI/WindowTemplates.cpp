#include "UI/WindowTemplates.h"

#include "UI/Screens/LevelEnd/PreWinScreen.h"
#include "UI/Screens/Menu/MenuTemplates.h"

namespace UI {

void RegisterWindowTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("PreWinScreen", [](engine::GameObject& root) { PreWinScreen::Build(root); });
    RegisterMenuTemplates(engine);
}

} // namespace UI
