/*
 * Switches a level between its normal and night-vision look through the camera, one light, the
 * ambient colour and the render scale. FindReferencesInGameScene has to run on entering a level,
 * so that ChangeNightVision has normal values to return to. RestoreLeftoverLook undoes a look that
 * is still on when the scene changes or a level is entered. _nightVisionState records whether the
 * look is applied and guards that restore.
 */
#include "MyServices/NightVision/NightVisionService.h"

#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameBootstrapper.h"
#include "Infrastructure/SceneLoader.h"
#include "MyServices/Settings/PlayerSettingsService.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"

namespace MyServices {

namespace {
// The night-vision look; the post-processing effect itself belongs to the camera's set-up.
constexpr float kRenderScaleOn = 0.75f;
constexpr float kRenderScaleOff = 0.9f;
constexpr float kLightIntensityOn = 0.3f;
const engine::Color kAmbientOn{1.f, 1.f, 1.f, 1.f};
} // namespace

NightVisionService::~NightVisionService() {
    // The scene loader lives in the bootstrap object; once that is gone, so is the event.
    if (auto* bootstrapper = _gameBootstrapper.Get())
        if (auto* loader = bootstrapper->GetSceneLoader())
            loader->SceneChanged.RemoveListener(_sceneChangedListener);
}

void NightVisionService::Initialize() {
    Service::Initialize();
    _gameBootstrapper = Infrastructure::GameBootstrapper::instance;
    // Without a bootstrap object or scene loader no listener is added; a leftover look is then put
    // back only when the next level is entered.
    if (auto* bootstrapper = _gameBootstrapper.Get())
        if (auto* loader = bootstrapper->GetSceneLoader())
            _sceneChangedListener = loader->SceneChanged.AddListener([this] { RestoreLeftoverLook(); });
}

void NightVisionService::FindReferencesInGameScene() {
    // This must come before the readings below. Otherwise the night-vision ambient colour could be
    // remembered as the level's own, and switching off would no longer bring back the normal look.
    RestoreLeftoverLook();
    auto& engine = engine::Engine::Current();
    auto& render = engine::RenderSystem::Of(engine);
    _light = engine.FindObjectOfType<engine::Light>();
    if (engine::Light* light = _light.Get())
        _initLightIntensity = light->intensity;
    _initAmbientIntensity = render.ambientLight;
    _camData = engine::Camera::Main();
    if (engine::Camera* camera = _camData.Get())
        camera->renderPostProcessing = false;
    _nightVisionState = false;
}

void NightVisionService::ChangeNightVision() {
    auto& render = engine::RenderSystem::Of(engine::Engine::Current());
    _nightVisionState = !_nightVisionState;
    // Camera and light are both optional: an empty reference is skipped and the other settings
    // still switch.
    if (engine::Camera* camera = _camData.Get()) {
        camera->renderPostProcessing = _nightVisionState;
        // The grain flickers many times a second: softened for players who asked for fewer flashes.
        auto* settings = Infrastructure::AllServices::Container().Single<PlayerSettingsService>();
        camera->postProcessGrain = settings ? settings->GrainScale() : 1.f;
    }
    render.SetRenderScale(_nightVisionState ? kRenderScaleOn : kRenderScaleOff);
    // A level light of 1.2 drops to 0.3 when switched on and returns to the remembered 1.2 when
    // switched off.
    if (engine::Light* light = _light.Get())
        light->intensity = _nightVisionState ? kLightIntensityOn : _initLightIntensity;
    render.ambientLight = _nightVisionState ? kAmbientOn : _initAmbientIntensity;

    auto* tutorials = Infrastructure::AllServices::Container().Single<TutorialsService>();
    // Switching in either direction completes this tutorial step, since the new state is not
    // checked.
    if (tutorials && tutorials->IsStepAndType(TutorialType::NightVision, 0))
        tutorials->MoveToNextStep(false);
}

void NightVisionService::RestoreLeftoverLook() {
    // Makes repeated calls harmless: after a restore on the scene change, the call on level entry
    // returns here.
    if (!_nightVisionState)
        return;
    // With no engine running the state stays on, so a later call can still do the restore.
    auto* engine = engine::Engine::CurrentOrNull();
    if (!engine)
        return;
    auto& render = engine::RenderSystem::Of(*engine);
    // Only undo what night vision set: a scene that brought its own ambient light keeps it.
    if (render.ambientLight == kAmbientOn)
        render.ambientLight = _initAmbientIntensity;
    render.SetRenderScale(kRenderScaleOff);
    // The old scene's light and camera may be gone by now, in which case there is nothing to reset
    // on them.
    if (engine::Light* light = _light.Get())
        light->intensity = _initLightIntensity;
    if (engine::Camera* camera = _camData.Get())
        camera->renderPostProcessing = false;
    _nightVisionState = false;
}

} // namespace MyServices
