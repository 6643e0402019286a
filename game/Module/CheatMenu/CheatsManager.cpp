/*
 * Keeps at most one developer menu up, holding its content and a reference to its canvas in static
 * members. Initialize takes down the old menu, registers the templates if they are missing, spawns
 * the canvas and passes it the content.
 */
#include "Module/CheatMenu/CheatsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Module::CheatMenu {

void CheatsManager::Initialize(std::shared_ptr<CheatContent> newContent) {
    Deinitialize();
    content = std::move(newContent);
    engine::Engine& engine = engine::Engine::Current();
    if (!engine.HasTemplate(CheatMenuCanvas::asset))
        RegisterCheatMenuTemplates(engine);
    engine::GameObject* spawned = engine.Instantiate(CheatMenuCanvas::asset);
    auto* canvas = spawned ? spawned->GetComponent<CheatMenuCanvas>() : nullptr;
    if (!canvas) {
        engine::Log::Error("[Module.CheatMenu] The \"{}\" template has no menu", CheatMenuCanvas::asset);
        return;
    }
    // A developer menu is wanted in every scene, not only the one it was started in.
    engine.DontDestroyOnLoad(spawned);
    cheatPanel = canvas;
    canvas->Initialize(content);
}

void CheatsManager::Deinitialize() {
    // The menu goes before the content it was started with. With no engine left only the
    // references are dropped.
    if (CheatMenuCanvas* canvas = cheatPanel.Get())
        if (auto* engine = engine::Engine::CurrentOrNull())
            engine->DestroyImmediate(&canvas->gameObject());
    cheatPanel.Reset();
    content.reset();
}

} // namespace Module::CheatMenu
