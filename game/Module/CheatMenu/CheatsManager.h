#pragma once
#include "Module/CheatMenu/CheatContent.h"
#include "Module/CheatMenu/CheatMenuCanvas.h"
#include "engine/core/Object.h"

#include <memory>

namespace Module::CheatMenu {

// Starts and stops the developer menu. Nothing of it exists until a project hands it a content.
class CheatsManager {
public:
    // Keeps the content and spawns the menu with it (replacing a menu already up).
    static void Initialize(std::shared_ptr<CheatContent> content);
    static void Deinitialize();

    static CheatContent* Content() { return content.get(); }
    static CheatMenuCanvas* CheatPanel() { return cheatPanel.Get(); }

private:
    static inline std::shared_ptr<CheatContent> content;
    static inline engine::Ref<CheatMenuCanvas> cheatPanel;
};

// Registers the menu's templates (the canvas, its widgets and the event system) with the engine; done by
// CheatsManager::Initialize when they are missing.
void RegisterCheatMenuTemplates(engine::Engine& engine);

} // namespace Module::CheatMenu
