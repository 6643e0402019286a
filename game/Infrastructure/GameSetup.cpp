#include "Infrastructure/GameSetup.h"

#include "GameplayCore/Aircrafts/AircraftTemplates.h"
#include "GameplayCore/Level/LevelTemplates.h"
#include "GameplayCore/SurfaceCore/SurfaceType.h"
#include "GameplayCore/Vehicles/VehicleTemplates.h"
#include "Infrastructure/GameBootstrapper.h"
#include "Infrastructure/LoadingCurtain.h"
#include "Infrastructure/SceneName.h"
#include "Menu/MenuScene.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "Quillo/QuilloToolKit/Runtime/Observer/EventsObserver.h"
#include "UI/SpriteSheet.h"
#include "UI/UIRoot.h"
#include "UI/WindowTemplates.h"
#include "engine/async/Scheduler.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraRigSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/model/ModelLibrary.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneFiles.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"

namespace Infrastructure {
namespace {

constexpr int kPortraitWidth = 1080;
constexpr int kPortraitHeight = 1920;

void RegisterTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("GameBootstrapper",
                            [](engine::GameObject& go, const engine::TemplateParams& params) {
                                auto* bootstrapper = go.AddComponent<GameBootstrapper>();
                                bootstrapper->curtainName = params.GetString("curtain", "LoadingCurtain");
                            });
    engine.RegisterTemplate("UIRoot", [](engine::GameObject& go) { UI::BuildUIRoot(go); });
    engine.RegisterTemplate("LoadingCurtain", &LoadingCurtain::Build);
    // Scenery without behaviour (rocks, piers, a parked aircraft): any model file, placed by a scene.
    engine.RegisterTemplate("Model", [](engine::GameObject& go, const engine::TemplateParams& params) {
        const std::string model = params.GetString("model");
        if (model.empty())
            engine::Log::Error("{0}: params.model must name a model file", params.Where());
        else
            engine::ModelLibrary::Of(go.engine()).Build(model, go);
    });
}

} // namespace

void SetupGame(engine::Engine& engine) {
    // Input first, so widgets and services see this frame's touches; then routines, tweens and the UI.
    engine::Input::Of(engine);
    engine.GetOrAddSystem<engine::Scheduler>();
    engine::Tweens::Of(engine);
    engine::ui::UISystem::Of(engine);
    engine::PhysicsWorld::Of(engine);
    engine::CameraRigSystem::Of(engine);
    engine::AudioSystem::Of(engine);
    // Headless runs lay the screen out as the portrait phone the windows are designed for; a window
    // backend reports its real size.
    engine::RenderSystem::Of(engine).SetScreenSize(kPortraitWidth, kPortraitHeight);
    std::vector<std::string> surfaces;
    for (const auto& [type, name] : EnumNames(GameplayCore::SurfaceType{}).entries)
        if (type != GameplayCore::SurfaceType::Unknown)
            surfaces.emplace_back(name);
    engine::ModelLibrary::Of(engine).SetSurfaceNames(std::move(surfaces));
    // Model parts name their physics layer; the names are the layer table's (content/physics_layers.json).
    engine::ModelLibrary::Of(engine).SetLayerLookup(
        [&engine](const std::string& name) { return engine::PhysicsWorld::Of(engine).Layers().Find(name); });
    RegisterTemplates(engine);
    GameplayCore::RegisterLevelTemplates(engine);
    GameplayCore::VehicleTemplates::Register(engine);
    Menu::RegisterMenuTemplates(engine);
    UI::RegisterWindowTemplates(engine);
    GameplayCore::RegisterAircraftTemplates(engine);
    engine::SceneFiles::RegisterAll(engine);
}

bool StartGame(engine::Engine& engine) {
    // The layers first: model files name them.
    const std::string layersFile = "physics_layers.json";
    if (auto text = engine::Resources::LoadText(layersFile)) {
        const auto result = engine::PhysicsWorld::Of(engine).Layers().LoadText(*text);
        for (const auto& warning : result.warnings)
            engine::Log::Warning("{0}: {1}", layersFile, warning.ToString());
        if (!result.Ok()) {
            for (const auto& error : result.errors)
                engine::Log::Error("Broken layers file: {0}: {1}", layersFile, error.ToString());
            return false;
        }
    } else {
        engine::Log::Error("Broken layers file: {0}: the file is missing or unreadable", layersFile);
        return false;
    }
    // The pictures the configuration and the layouts name, before any window asks for one.
    if (const auto spriteIssues = UI::SpriteSheet::LoadContent(); !spriteIssues.empty()) {
        for (const auto& issue : spriteIssues)
            engine::Log::Error("Broken sprite file: {0}: {1}", UI::SpriteSheet::kFileName, issue);
        return false;
    }
    // Every model and scene file is checked before the first frame, so a broken file stops start-up
    // naming the file and the field instead of leaving a hole in a level later.
    const auto modelIssues = engine::ModelLibrary::Of(engine).LoadContent();
    for (const auto& issue : modelIssues)
        engine::Log::Error("Broken model content: {0}", issue.ToString());
    const auto sceneIssues = engine::SceneFiles::ValidateAll(engine);
    for (const auto& issue : sceneIssues)
        engine::Log::Error("Broken scene file: {0}", issue);
    if (!modelIssues.empty() || !sceneIssues.empty())
        return false;
    if (!engine.HasScene(SceneName::InitialSceneName)) {
        engine::Log::Error("The content has no \"{0}\" scene", SceneName::InitialSceneName);
        return false;
    }
    return engine.LoadScene(SceneName::InitialSceneName);
}

void StopToolkit() {
    Quillo::QuilloToolKit::Runtime::QuilloToolKit::Shutdown();
    Quillo::QuilloToolKit::Runtime::EventsObserver::ResetInstance();
}

} // namespace Infrastructure
