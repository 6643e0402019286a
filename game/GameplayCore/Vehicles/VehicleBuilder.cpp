/*
 * Turns library models into playable vehicles. Build creates the model under a root object, paints
 * it for its team and makes its breakable parts physical; the Add functions then use the returned
 * model's named anchors to place turrets, effects, the canvas, the arrow and the aiming box. Those
 * part and anchor names are a contract with the model data, and a missing optional anchor falls
 * back or is skipped. Pieces must exist before Vehicle::Init, which collects the body parts and
 * gives them their vehicle.
 */
#include "GameplayCore/Vehicles/VehicleBuilder.h"

#include "GameplayCore/SurfaceCore/SurfaceHitInvoker.h"
#include "GameplayCore/Vehicles/Deaths/DeathEffects.h"
#include "GameplayCore/Vehicles/Guns/ShipTurret.h"
#include "GameplayCore/Vehicles/Vehicle.h"
#include "GameplayCore/Vehicles/VehicleBodyPart.h"
#include "GameplayCore/Vehicles/VehicleCanvas.h"
#include "GameplayCore/Vehicles/VehicleEffectTemplates.h"
#include "GameplayCore/Vehicles/VehicleTutorArrowRefs.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ModelAnimator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/model/ModelLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Sprite.h"

#include <map>

namespace GameplayCore {

namespace {

const char* TeamName(TeamType team) {
    return team == TeamType::Ally ? "Ally" : "Enemy";
}

// "TeamHull" on an enemy ship is "EnemyHull": one model serves both sides.
void PaintTeam(engine::GameObject& part, const std::string& material, TeamType team) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; other materials keep the look the model gave them.
    if (material.rfind("Team", 0) != 0)
        return;
    auto& library = engine::ModelLibrary::Of(part.engine());
    auto look = library.FindMaterial(TeamName(team) + material.substr(4));
    // If the library has no material for this team, the part keeps its present one.
    if (auto* renderer = part.GetComponent<engine::MeshRenderer>(); renderer && look)
        renderer->SetSharedMaterial(look);
}

// Makes one model part breakable by giving it a body and copying its rules from the model's spec.
// Build calls it just for parts marked as pieces.
void MakePiece(const engine::BuiltModel::Part& part) {
    engine::GameObject& object = *part.object;
    const engine::ModelPart& spec = *part.spec;
    auto* rb = object.AddComponent<engine::Rigidbody>();
    auto* piece = object.AddComponent<VehicleBodyPart>();
    piece->isMainPart = spec.main;
    piece->isInvulnerable = spec.invulnerable;
    piece->isInvulnerableToShipGuns = spec.invulnerableToShipGuns;
    piece->notNullParent = spec.keepParent;
    piece->massModifier = spec.massModifier;
    // The mass is optional in the model. The manual flag goes with an explicit value; without one,
    // neither the flag nor the body's mass is set here.
    if (spec.mass) {
        piece->manualMassEntering = true;
        rb->SetMass(*spec.mass);
    }
    // A piece knocked off lands in the sea (or on a deck or a quay) and is gone two seconds later. A
    // piece that never comes off (the hull, which rides in the water) has nothing to land on.
    if (spec.invulnerable)
        return;
    // VehicleBodyPart::SetVehicle later finds this invoker and listens for its OnDeath, which is
    // how a fallen main part kills the vehicle.
    auto* invoker = object.AddComponent<SurfaceHitInvoker>();
    invoker->hitSurfaceProperties = {{SurfaceType::Water, "ShipSplash"},
                                     {SurfaceType::Metal, "ShipGunImpact"},
                                     {SurfaceType::Stone, "ShipGunImpact"}};
}

// Returns a cached clip, or null if it cannot be read or parsed. The cache owns the clip, so
// callers must not delete it. The content folder is part of the key, so the same name under
// another folder is loaded separately.
const engine::AnimationClip* LoadVehicleClip(const std::string& name) {
    // Clips are read-only looks shared by every hull of the process.
    static std::map<std::string, std::unique_ptr<engine::AnimationClip>> clips;
    const std::string key = engine::Resources::ContentFolder() + "|" + name;
    if (auto it = clips.find(key); it != clips.end())
        return it->second.get();
    // The entry is made before loading, so a failure leaves a null behind: later calls for that
    // name return null at once, without reading the file or logging again.
    auto& slot = clips[key];
    const std::string resource = "animations/" + name;
    const auto text = engine::Resources::LoadText(resource);
    if (!text) {
        engine::Log::Error("There is no animation \"{0}\" (content/{1}.json)", name, resource);
        return nullptr;
    }
    std::string error;
    auto clip = engine::AnimationClip::Parse(*text, "content/" + resource + ".json", error);
    if (!clip) {
        engine::Log::Error("{0}", error);
        return nullptr;
    }
    slot = std::make_unique<engine::AnimationClip>(std::move(*clip));
    return slot.get();
}

} // namespace

// Paints all the parts but adds physics just to those marked as pieces. AddTurrets calls it again
// for each gun, so a turret gets the same team look and piece rules as the hull.
engine::BuiltModel VehicleBuilder::Build(const std::string& modelName, engine::GameObject& root,
                                         TeamType team) {
    engine::BuiltModel model = engine::ModelLibrary::Of(root.engine()).Build(modelName, root);
    for (const auto& part : model.parts) {
        PaintTeam(*part.object, part.spec->material, team);
        if (part.spec->piece)
            MakePiece(part);
    }
    return model;
}

// Creates one turret for each anchor whose name starts with the prefix, in the order the model
// returns them; no match gives an empty list.
std::vector<ShipTurret*> VehicleBuilder::AddTurrets(const engine::BuiltModel& model,
                                                    const std::string& prefix, const std::string& turretModel,
                                                    TeamType team) {
    std::vector<ShipTurret*> turrets;
    for (engine::Transform* mount : model.AnchorsStartingWith(prefix)) {
        // The mount turns about the vertical; the turret's main piece sits on it and its mantlet, with
        // the barrels and muzzles, pitches.
        auto* turret = mount->gameObject().AddComponent<ShipTurret>();
        turret->horRotatingBody = mount;
        // Must come before the loop below, which reads the VehicleBodyPart components that Build
        // puts on the turret's pieces.
        engine::BuiltModel built = Build(turretModel, mount->gameObject(), team);
        for (const auto& part : built.parts) {
            auto* piece = part.object->GetComponent<VehicleBodyPart>();
            if (!piece)
                continue;
            // The turret's own main piece is the gun, not the ship's hull: losing it does not sink the ship.
            if (part.spec->main)
                turret->gunDestroyablePiece = piece;
            piece->isMainPart = false;
        }
        // A turret model without this part leaves verRotatingBody as it was.
        if (engine::GameObject* mantlet = built.FindPart("Mantlet"))
            turret->verRotatingBody = &mantlet->transform();
        turret->shootingPoints = built.AnchorsStartingWith("Muzzle");
        turrets.push_back(turret);
    }
    return turrets;
}

// Adds one fire per matching anchor. Unlike AddExplosions it has no fallback, so a model without
// such anchors gives an empty list.
std::vector<engine::ParticleSystem*> VehicleBuilder::AddFires(const engine::BuiltModel& model, float scale) {
    std::vector<engine::ParticleSystem*> fires;
    for (engine::Transform* point : model.AnchorsStartingWith("Fire"))
        fires.push_back(VehicleEffectTemplates::AddFire(point->gameObject(), scale));
    return fires;
}

std::vector<engine::ParticleSystem*>
VehicleBuilder::AddExplosions(const engine::BuiltModel& model, engine::GameObject& fallback, float scale) {
    std::vector<engine::ParticleSystem*> explosions;
    for (engine::Transform* point : model.AnchorsStartingWith("Explosion"))
        explosions.push_back(VehicleEffectTemplates::AddExplosion(point->gameObject(), scale));
    // Callers get at least one explosion: a model with no such anchor has it placed on the
    // fallback object.
    if (explosions.empty())
        explosions.push_back(VehicleEffectTemplates::AddExplosion(fallback, scale));
    return explosions;
}

void VehicleBuilder::RegisterSprites() {
    auto& sprites = engine::ui::SpriteRegistry::Shared();
    // One name stands for all four: they are registered together, and the registry is shared, so
    // the second canvas onwards stops here.
    if (sprites.Has("ui/square_red"))
        return;
    for (const char* name : {"ui/square_blue", "ui/square_red"}) {
        engine::ui::Sprite sprite;
        sprite.name = name;
        sprite.shape = engine::ui::SpriteShape::Ring;
        sprite.radius = 6.f;
        sprites.Register(sprite);
    }
    for (const char* name : {"ui/hp_blue", "ui/hp_red"}) {
        engine::ui::Sprite sprite;
        sprite.name = name;
        sprite.shape = engine::ui::SpriteShape::Rect;
        sprites.Register(sprite);
    }
}

// Builds the floating marker and health bar and returns the component that drives them. The result
// is not stored on a vehicle here; that is left to the caller.
VehicleCanvas* VehicleBuilder::AddCanvas(engine::GameObject& root, const engine::BuiltModel& model,
                                         TeamType team) {
    namespace Controls = engine::ui::Controls;
    RegisterSprites();
    engine::GameObject* canvasObject = root.engine().CreateGameObject("VehicleCanvas", &root.transform());
    if (engine::Transform* anchor = model.FindAnchor("Canvas"))
        canvasObject->transform().SetPosition(anchor->Position());
    // At the scale set below, 220 by 140 units come to 6.6 by 4.2 metres.
    canvasObject->AddComponent<engine::ui::RectTransform>()->SetSizeDelta(engine::Vec2(220.f, 140.f));
    // A canvas unit is three centimetres: the bar is about five metres wide.
    canvasObject->transform().localScale = engine::Vec3(0.03f);
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->renderMode = engine::ui::Canvas::RenderMode::WorldSpace;
    auto* vehicleCanvas = canvasObject->AddComponent<VehicleCanvas>();

    // Shared by the marker and the bar's fill, so both show the same side.
    const engine::Color teamColor =
        team == TeamType::Ally ? engine::Color(0.25f, 0.6f, 1.f, 1.f) : engine::Color(1.f, 0.25f, 0.2f, 1.f);
    engine::ui::Image* marker = Controls::Picture(canvasObject->transform(), "Square", "shape/ring",
                                                  teamColor, engine::Vec2(120.f, 120.f));
    // Keeps the picture from catching pointer input; the bar and its fill are set the same way.
    marker->raycastTarget = false;
    engine::ui::Image* bar =
        Controls::Picture(canvasObject->transform(), "HpBar", "shape/rect",
                          engine::Color(0.05f, 0.05f, 0.05f, 0.8f), engine::Vec2(180.f, 18.f));
    bar->raycastTarget = false;
    bar->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(engine::Vec2(0.f, 82.f));
    // A child of the dark bar and stretched over it, so the fill follows the bar's size and the
    // bar shows as a background where the fill is cut back.
    engine::ui::Image* fill = Controls::Picture(bar->transform(), "Fill", "shape/rect", teamColor);
    fill->GetComponent<engine::ui::RectTransform>()->Stretch();
    // Filled and horizontal, so the health shown is changed by the drawn share of the width,
    // without resizing the rectangle.
    fill->type = engine::ui::Image::Type::Filled;
    fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    vehicleCanvas->hpBar = &bar->gameObject();
    vehicleCanvas->hpBarFill = fill;
    vehicleCanvas->rectangleImage = marker;
    return vehicleCanvas;
}

// Places the arrow at its own anchor if the model has one, otherwise 5 units above the canvas
// anchor: a canvas at height 8 puts it at 13. With neither, it stays where it was created.
void VehicleBuilder::AddTutorArrow(engine::GameObject& root, const engine::BuiltModel& model) {
    engine::GameObject* arrow = root.engine().CreateGameObject("TutorArrow", &root.transform());
    if (engine::Transform* anchor = model.FindAnchor("Arrow"))
        arrow->transform().SetPosition(anchor->Position());
    else if (engine::Transform* canvas = model.FindAnchor("Canvas"))
        arrow->transform().SetPosition(canvas->Position() + engine::Vec3(0.f, 5.f, 0.f));
    // Half a turn about X reverses the cone's vertical axis.
    arrow->transform().SetLocalEulerAngles(engine::Vec3(180.f, 0.f, 0.f));
    arrow->AddComponent<engine::MeshFilter>(engine::Mesh::CreateCone(1.f, 3.f, 16));
    // A new material for each arrow, so a change to one arrow's colour does not reach another's.
    auto material = std::make_shared<engine::Material>("Unlit", engine::SurfaceKind::Unlit);
    material->color = engine::Color(1.f, 0.85f, 0.1f, 1.f);
    arrow->AddComponent<engine::MeshRenderer>(material);
    // The reference goes on the root, not on the arrow, so the arrow can be found from the
    // vehicle's own object.
    root.AddComponent<VehicleTutorArrowRefs>()->arrow = arrow;
}

// Gives the vehicle a box to aim at, 4 units a side unless the model says otherwise, and stores a
// handle to it in targetBody.
void VehicleBuilder::AddTargetBody(Vehicle& vehicle, const engine::BuiltModel& model) {
    engine::GameObject* body = vehicle.engine().CreateGameObject("TargetBody", &vehicle.transform());
    engine::Vec3 size(4.f);
    if (const engine::ModelAnchor* spec = model.FindAnchorSpec("Target box")) {
        // A size of zero on all three axes means none was given and keeps the default. One
        // non-zero axis is enough for the anchor's size to be taken whole, zeros included.
        if (spec->size != engine::Vec3(0.f))
            size = spec->size;
        if (engine::Transform* anchor = model.FindAnchor("Target box"))
            body->transform().SetPosition(anchor->Position());
    }
    auto* box = body->AddComponent<engine::BoxCollider>(size);
    // As a trigger the box reports overlaps but does not push other bodies.
    box->SetIsTrigger(true);
    vehicle.targetBody = engine::Ref<engine::BoxCollider>(box);
}

// Sets up an animator that moves to the destroyed state when the death trigger fires. Both states
// are added before the transition that names the second one.
engine::ModelAnimator* VehicleBuilder::AddDestroyAnimation(engine::GameObject& body,
                                                           const std::string& clipName) {
    auto* animator = body.AddComponent<engine::ModelAnimator>();
    animator->AddState({"Idle"});
    engine::ModelAnimator::State destroyed;
    destroyed.name = "Destroyed";
    // The animator gets its own copy, so the cached clip stays untouched. If loading fails, the
    // state is still added without a clip, and the transition keeps a valid target.
    if (const engine::AnimationClip* clip = LoadVehicleClip(clipName))
        destroyed.clip = std::make_shared<engine::AnimationClip>(*clip);
    animator->AddState(destroyed);
    animator->AddTransition({"", DeathEffects::kDestroyTrigger, "Destroyed", 0.f});
    return animator;
}

} // namespace GameplayCore
