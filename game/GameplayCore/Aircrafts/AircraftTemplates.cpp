/*
 * Registers the recipes from which the engine builds the three aircraft and their screens, after
 * the icons and before the ammunition. An aircraft is a root holding the references and the
 * aircraft component, with the camera as its child and the model below the camera, so the model
 * travels with the view. The fire point and the shield bubble belong to the model and take its
 * scale. The recipes are lambdas stored under a name, so registering them builds no aircraft yet.
 */
#include "GameplayCore/Aircrafts/AircraftTemplates.h"

#include "GameplayCore/Aircrafts/AircraftReferences.h"
#include "GameplayCore/Aircrafts/Apache.h"
#include "GameplayCore/Aircrafts/Bayraktar.h"
#include "GameplayCore/Aircrafts/DropDrone.h"
#include "GameplayCore/Ammo/AmmoTemplates.h"
#include "UI/Screens/Aircraft/ApacheScreen.h"
#include "UI/Screens/Aircraft/BayraktarScreen.h"
#include "UI/Screens/Aircraft/DropDroneScreen.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/OrbitalFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace GameplayCore {
namespace {

// In model units, before the model's scale: 1.95 world units at a scale of 0.75 and 1.56 at 0.6.
constexpr float kShieldBubbleRadius = 2.6f;

struct Layout {
    // Where the model sits in front of the aircraft camera, so the player sees the aircraft he flies
    // low in the view.
    engine::Vec3 modelOffset;
    // Applied to all three axes, and inherited by everything below the model.
    float modelScale;
};

// Sized in the model's own units, so it wraps every aircraft the same way whatever its scale.
engine::GameObject* BuildShieldBubble(engine::GameObject& model) {
    // Being a child of the model, the bubble moves and scales with it and needs no updating of its
    // own.
    engine::GameObject* bubble = model.engine().CreateGameObject("ShieldBubble", &model.transform());
    bubble->AddComponent<engine::MeshFilter>(engine::Mesh::CreateSphere(kShieldBubbleRadius));
    // Additive blending adds the bubble's colour to what lies behind it, so the aircraft stays
    // visible through the shell.
    auto material = std::make_shared<engine::Material>("Particles", engine::SurfaceKind::Additive);
    material->color = engine::Color(0.3f, 0.75f, 1.f, 0.35f);
    bubble->AddComponent<engine::MeshRenderer>(material);
    // Starts hidden. The returned pointer is kept in the aircraft's references, through which it
    // can be switched on later.
    bubble->SetActive(false);
    return bubble;
}

// Fills the references step by step while it builds the object tree, then adds the aircraft
// component. The type name picks the model, so "Apache" loads "aircraft/Apache".
template <class TAircraft>
void BuildAircraft(engine::GameObject& root, const std::string& type, const Layout& layout) {
    engine::Engine& e = root.engine();
    auto* refs = root.AddComponent<AircraftReferences>();

    engine::GameObject* camera = e.CreateGameObject("AircraftCamera", &root.transform());
    // These two must share the virtual camera's object, because the camera module looks for them
    // there; on another object the aircraft would neither orbit nor shake.
    camera->AddComponent<engine::OrbitalFollow>();
    camera->AddComponent<engine::CameraNoise>();
    auto* vcam = camera->AddComponent<engine::VirtualCamera>();
    // Above the level's own cameras.
    vcam->priority = 50;
    vcam->farClipPlane = 1500.f;
    refs->cam = vcam;

    engine::GameObject* model = e.CreateGameObject("Model", &camera->transform());
    model->transform().localPosition = layout.modelOffset;
    model->transform().localScale = engine::Vec3(layout.modelScale);
    engine::BuiltModel built = engine::ModelLibrary::Of(e).Build("aircraft/" + type, *model);
    // Shots leave from the model's first fire point, or from under its middle.
    std::vector<engine::Transform*> firePoints = built.AnchorsStartingWith("Fire point");
    // The fallback sits half a model unit below the model's origin, which is 0.3 world units at a
    // scale of 0.6. It guarantees that front() below has an element and that refs->firePoint is
    // not null.
    if (firePoints.empty()) {
        engine::GameObject* fallback = e.CreateGameObject("FirePoint", &model->transform());
        fallback->transform().localPosition = engine::Vec3(0.f, -0.5f, 0.f);
        firePoints.push_back(&fallback->transform());
    }
    refs->firePoint = firePoints.front();
    refs->shieldBubble = BuildShieldBubble(*model);

    // Comes last, when the references are complete and the camera and model exist, so the aircraft
    // finds them all on its root from its first moment.
    root.AddComponent<TAircraft>();
}

// The accent is captured by value because the recipe runs long after this call has returned. The
// concrete screen component goes on before the shared Build, which lays out the common parts on
// the same root.
template <class TScreen> void RegisterScreen(engine::Engine& engine, const char* name, engine::Color accent) {
    engine.RegisterTemplate(name, [accent](engine::GameObject& root) {
        root.AddComponent<TScreen>();
        UI::AircraftScreen::Build(root, accent, "icon/crosshairs");
    });
}

// The configuration names its pictures by their art names; this build draws them from the icon font.
void RegisterSprites() {
    using engine::ui::IconFont;
    using engine::ui::Sprite;
    using engine::ui::SpriteKind;
    auto& registry = engine::ui::SpriteRegistry::Shared();
    const std::pair<const char*, const char*> glyphs[] = {{"ammo/dropdrone", "bomb"},
                                                          {"ammo/bayraktar", "rocket"},
                                                          {"ammo/apache", "rocket"},
                                                          {"ui/night_vision_on", "eye"},
                                                          {"ui/night_vision_off", "eye-slash"}};
    for (const auto& [name, icon] : glyphs) {
        // A picture already registered under the name is kept, so art registered earlier wins over
        // the glyph and a second run of this function changes nothing.
        if (registry.Has(name))
            continue;
        Sprite sprite;
        sprite.name = name;
        sprite.kind = SpriteKind::Glyph;
        sprite.size = engine::Vec2(150.f);
        // An icon name the font does not know falls back to codepoint 0, and the sprite is
        // registered all the same.
        sprite.codepoint = IconFont::Codepoint(icon).value_or(0);
        sprite.font = IconFont::kFontName;
        registry.Register(sprite);
    }
}

} // namespace

void RegisterAircraftTemplates(engine::Engine& engine) {
    RegisterSprites();
    // The offset is relative to the camera: a negative y puts the model below the middle of the
    // view and a positive z in front of it. The three aircraft differ here only in component,
    // model, offset and scale.
    engine.RegisterTemplate("DropDroneAircraft", [](engine::GameObject& root) {
        BuildAircraft<DropDrone>(root, "DropDrone", {{0.f, -2.3f, 8.f}, 0.75f});
    });
    engine.RegisterTemplate("BayraktarAircraft", [](engine::GameObject& root) {
        BuildAircraft<Bayraktar>(root, "Bayraktar", {{0.f, -2.5f, 9.f}, 0.6f});
    });
    engine.RegisterTemplate("ApacheAircraft", [](engine::GameObject& root) {
        BuildAircraft<Apache>(root, "Apache", {{0.f, -2.4f, 8.5f}, 0.6f});
    });
    // The accent colour is the only visual difference passed in here; all three screens use the
    // same cross-hair icon.
    RegisterScreen<UI::DropDroneScreen>(engine, "DropDroneScreen", engine::Color(0.95f, 0.55f, 0.12f, 1.f));
    RegisterScreen<UI::BayraktarScreen>(engine, "BayraktarScreen", engine::Color(0.85f, 0.2f, 0.15f, 1.f));
    RegisterScreen<UI::ApacheScreen>(engine, "ApacheScreen", engine::Color(0.2f, 0.55f, 0.85f, 1.f));
    RegisterAmmoTemplates(engine);
}

} // namespace GameplayCore
