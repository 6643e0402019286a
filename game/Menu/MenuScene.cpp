/*
 * Builds the menu's objects from scene templates. RegisterMenuTemplates binds each template name
 * to a builder, which receives the object to fill and its parameters and creates children and
 * components under it. The numeric parameters have defaults, so a scene file need only name what
 * differs. BuildMenuManager also stores the cameras, holder and sound in the manager's public
 * fields, which MenuManager::Init and later calls rely on.
 */
#include "Menu/MenuScene.h"

#include "GameplayCore/Base/BaseUnitTemplates.h"
#include "Helpers/ProceduralModels.h"
#include "Menu/MenuAircraft.h"
#include "Menu/MenuManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FramingFollow.h"
#include "engine/camera/OrbitalFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"

namespace Menu {
namespace {

using engine::TemplateParams;

// A pair of numbers, such as a camera's bounds.
engine::Vec2 ParamVec2(const TemplateParams& params, const char* key, engine::Vec2 fallback) {
    // A missing key falls back silently, while a list of the wrong length is logged first: {70} or
    // {70, 30, 10} gives the fallback, {70, 30} gives x = 70 and y = 30.
    if (!params.Has(key))
        return fallback;
    const std::vector<float> values = params.GetFloatList(key);
    if (values.size() != 2) {
        engine::Log::Error("{0}: params.{1} must be two numbers", params.Where(), key);
        return fallback;
    }
    return {values[0], values[1]};
}

void BuildMenuManager(engine::GameObject& go, const TemplateParams& params) {
    auto& e = go.engine();
    auto* manager = go.AddComponent<MenuManager>();

    engine::GameObject* holder = e.CreateGameObject("AircraftHolder", &go.transform());
    holder->transform().localPosition = params.GetVec3("aircraftPosition", engine::Vec3(0.f, 9.f, 0.f));
    // One number fills all three axes, so aircraft spawned under the holder are scaled evenly.
    holder->transform().localScale = engine::Vec3(params.GetFloat("aircraftScale", 1.8f));
    manager->aircraftHolder = &holder->transform();
    // The source gets its loop flag here but no clip; the sound comes with the cross-fade in
    // MenuManager::ChangeAircraft.
    auto* sound = holder->AddComponent<engine::AudioSource>();
    sound->SetLoop(true);
    manager->aircraftAudioSource = sound;

    engine::GameObject* aircraftCam = e.CreateGameObject("AircraftCamera", &go.transform());
    // The orbit component must sit on the same object as the virtual camera, because
    // MenuManager::Init looks for it there.
    auto* orbit = aircraftCam->AddComponent<engine::OrbitalFollow>();
    orbit->followOffset = params.GetVec3("aircraftCameraOffset", engine::Vec3(0.f, 3.5f, -13.f));
    auto* aircraftVcam = aircraftCam->AddComponent<engine::VirtualCamera>();
    aircraftVcam->priority = 20;
    // The camera looks below the aircraft so it hovers in the upper half, clear of the menu windows.
    engine::GameObject* lookPoint = e.CreateGameObject("AircraftLookPoint", &go.transform());
    // Holder and look point share a parent, so their local positions can be added: by default (0,
    // 9, 0) plus (0, -4, 0) gives (0, 5, 0). Being the holder's sibling, the point does not move
    // with the aircraft.
    lookPoint->transform().localPosition =
        holder->transform().localPosition + params.GetVec3("lookBelowAircraft", engine::Vec3(0.f, -4.f, 0.f));
    aircraftVcam->SetFollow(&holder->transform());
    aircraftVcam->SetLookAt(&lookPoint->transform());
    manager->aircraftCamera = aircraftVcam;

    engine::GameObject* baseCam = e.CreateGameObject("BaseCamera", &go.transform());
    baseCam->transform().SetLocalEulerAngles(
        engine::Vec3(params.GetFloat("baseCameraPitch", 40.f), 0.f, 0.f));
    auto* framing = baseCam->AddComponent<engine::FramingFollow>();
    framing->cameraDistance = params.GetFloat("baseCameraDistance", 70.f);
    auto* baseVcam = baseCam->AddComponent<engine::VirtualCamera>();
    // Higher than the aircraft camera's 20. The object is left active here, and MenuManager::Init
    // switches it off until the base is entered.
    baseVcam->priority = 30;
    manager->baseCamera = baseVcam;

    // These fallbacks repeat the initial values in the manager's header and overwrite them, so a
    // default changed only in the header has no effect on a manager built here.
    manager->baseCameraDistanceBounds = ParamVec2(params, "baseCameraDistanceBounds", {70.f, 30.f});
    manager->baseCameraAngleBounds = ParamVec2(params, "baseCameraAngleBounds", {50.f, 35.f});
    manager->baseCameraScreenYInit = params.GetFloat("baseCameraScreenYInit", 0.45f);
    manager->baseCameraScreenYActive = params.GetFloat("baseCameraScreenYActive", 0.3f);
    manager->baseCameraScreenYPurchase = params.GetFloat("baseCameraScreenYPurchase", 0.3f);
    // The units already exist as scene objects; the manager keeps references in the listed order,
    // which BaseUnits and GetBaseUnit then follow.
    for (engine::GameObject* unit : params.GetObjectList("baseUnits"))
        manager->baseUnits.emplace_back(unit);
}

void BuildSeaEnvironment(engine::GameObject& go, const TemplateParams& params) {
    auto& e = go.engine();
    engine::GameObject* cameraObject = e.CreateGameObject("Main Camera", &go.transform());
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition =
        params.GetVec3("cameraPosition", engine::Vec3(0.f, 14.f, -20.f));
    cameraObject->transform().SetLocalEulerAngles(
        params.GetVec3("cameraRotation", engine::Vec3(20.f, 0.f, 0.f)));
    // This object holds the scene's one real Camera; the menu's aircraft and base cameras are
    // virtual cameras without a Camera component.
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->farClipPlane = params.GetFloat("farClip", 1500.f);
    camera->backgroundColor = engine::Color(0.55f, 0.70f, 0.85f, 1.f);
    cameraObject->AddComponent<engine::CameraBrain>();
    cameraObject->AddComponent<engine::AudioListener>();

    engine::GameObject* sun = e.CreateGameObject("Sun", &go.transform());
    sun->transform().SetLocalEulerAngles(params.GetVec3("sunRotation", engine::Vec3(50.f, -30.f, 0.f)));
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = params.GetFloat("sunIntensity", 1.1f);
    light->color = engine::Color(1.f, 0.96f, 0.88f, 1.f);
    // Ambient light belongs to the engine's render system rather than to a child object, so
    // another environment built later sets the same value again.
    engine::RenderSystem::Of(e).ambientLight = engine::Color(0.42f, 0.46f, 0.52f, 1.f);

    // Levels bring their own sea, whose box bounds the flight.
    if (!params.GetBool("sea", true))
        return;
    // Reached when "sea" is true or not given; camera, sun and ambient light are in place either
    // way.
    engine::GameObject* sea = e.CreateGameObject("Sea", &go.transform());
    Helpers::ProceduralModels::BuildSea(*sea, params.GetFloat("seaSize", 3000.f));
}

// The island; its units are objects of their own in the scene file ("BaseUnit").
void BuildHomeBase(engine::GameObject& go, const TemplateParams& params) {
    // The model is built into the template's own object, with "base/Island" used when no name is
    // given.
    engine::ModelLibrary::Of(go.engine()).Build(params.GetString("island", "base/Island"), go);
}

} // namespace

// Must run before a scene using these names is built. The aircraft templates registered here are
// also needed later, when the manager spawns a menu aircraft.
void RegisterMenuTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("MenuManager", BuildMenuManager);
    engine.RegisterTemplate("SeaEnvironment", BuildSeaEnvironment);
    engine.RegisterTemplate("HomeBase", BuildHomeBase);
    MenuAircraft::RegisterTemplates(engine);
    GameplayCore::RegisterBaseTemplates(engine);
}

} // namespace Menu
