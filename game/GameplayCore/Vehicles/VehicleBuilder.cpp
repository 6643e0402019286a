#include "GameplayCore/Vehicles/VehicleBuilder.h"

#include "GameplayCore/SurfaceCore/SurfaceHitInvoker.h"
#include "GameplayCore/Vehicles/Guns/ShipTurret.h"
#include "GameplayCore/Vehicles/Vehicle.h"
#include "GameplayCore/Vehicles/VehicleBodyPart.h"
#include "GameplayCore/Vehicles/VehicleCanvas.h"
#include "GameplayCore/Vehicles/VehicleEffectTemplates.h"
#include "GameplayCore/Vehicles/VehicleTutorArrowRefs.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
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

engine::MeshRef MeshOf(const VehicleModel::Part& part, bool& unitScaled) {
    unitScaled = part.shape != "box";
    if (part.shape == "cylinder")
        return engine::Mesh::CreateCylinder(0.5f, 1.f, 16);
    if (part.shape == "cone")
        return engine::Mesh::CreateCone(0.5f, 1.f, 16);
    if (part.shape == "sphere")
        return engine::Mesh::CreateSphere(0.5f, 16, 10);
    if (part.shape == "capsule")
        return engine::Mesh::CreateCapsule(0.25f, 1.f, 12, 6);
    return engine::Mesh::CreateBox(part.size);
}

std::shared_ptr<engine::Material> Paint(engine::Color color) {
    auto material = std::make_shared<engine::Material>("Standard");
    material->color = color;
    material->SetFloat("_BlendAmount", 0.f);
    return material;
}

engine::GameObject& AddPiece(engine::GameObject& parent, const VehicleModel::Part& part, TeamType team) {
    engine::GameObject* object = parent.engine().CreateGameObject(part.name, &parent.transform());
    object->transform().localPosition = part.position;
    object->transform().SetLocalEulerAngles(part.rotation);
    bool unitScaled = false;
    object->AddComponent<engine::MeshFilter>(MeshOf(part, unitScaled));
    if (unitScaled)
        object->transform().localScale = part.size;
    const engine::Color color = part.teamColor.empty() ? part.color : VehicleModel::TeamColor(part.teamColor, team);
    object->AddComponent<engine::MeshRenderer>(Paint(color));
    if (!part.piece)
        return *object;
    object->AddComponent<engine::BoxCollider>(unitScaled ? engine::Vec3(1.f) : part.size);
    object->AddComponent<engine::Rigidbody>();
    auto* piece = object->AddComponent<VehicleBodyPart>();
    piece->isMainPart = part.mainPart;
    piece->isInvulnerable = part.invulnerable;
    piece->massModifier = part.massModifier;
    // A piece knocked off lands in the sea (or on a deck or a quay) and is gone two seconds later.
    auto* invoker = object->AddComponent<SurfaceHitInvoker>();
    invoker->hitSurfaceProperties = {{SurfaceType::Water, "ShipSplash"},
                                     {SurfaceType::Metal, "ShipGunImpact"},
                                     {SurfaceType::Stone, "ShipGunImpact"}};
    return *object;
}

} // namespace

engine::Transform& VehicleBuilder::AddPoint(engine::GameObject& parent, const VehicleModel& model,
                                            const std::string& anchorName) {
    engine::GameObject* point = parent.engine().CreateGameObject(anchorName, &parent.transform());
    if (const auto* anchor = model.FindAnchor(anchorName)) {
        point->transform().localPosition = anchor->position;
        point->transform().SetLocalEulerAngles(anchor->rotation);
    }
    return point->transform();
}

void VehicleBuilder::AddParts(engine::GameObject& body, const VehicleModel& model, TeamType team) {
    std::map<std::string, engine::GameObject*> mounts;
    for (const auto& part : model.parts) {
        engine::GameObject* parent = &body;
        if (!part.parent.empty()) {
            auto& mount = mounts[part.parent];
            if (!mount)
                mount = &AddPoint(body, model, part.parent).gameObject();
            parent = mount;
        }
        AddPiece(*parent, part, team);
    }
}

std::vector<ShipTurret*> VehicleBuilder::AddTurrets(engine::GameObject& body, const VehicleModel& model,
                                                    const std::string& prefix, const std::string& turretModelName,
                                                    TeamType team) {
    std::vector<ShipTurret*> turrets;
    const VehicleModel* turretModel = VehicleModel::Load(turretModelName);
    if (!turretModel)
        return turrets;
    for (const VehicleModel::Anchor* mount : model.AnchorsNamed(prefix)) {
        auto& e = body.engine();
        // The turning base is the turret's breakable piece; the barrels pitch on a pivot above it.
        engine::GameObject* turretObject = e.CreateGameObject(mount->name, &body.transform());
        turretObject->transform().localPosition = mount->position;
        turretObject->transform().SetLocalEulerAngles(mount->rotation);
        auto* turret = turretObject->AddComponent<ShipTurret>();
        turret->horRotatingBody = &turretObject->transform();
        engine::Transform& pivot = AddPoint(*turretObject, *turretModel, "Pivot");
        turret->verRotatingBody = &pivot;
        for (const auto& part : turretModel->parts) {
            if (part.parent == "Pivot")
                AddPiece(pivot.gameObject(), part, team);
            else if (part.name == "Base") {
                bool unitScaled = false;
                turretObject->AddComponent<engine::MeshFilter>(MeshOf(part, unitScaled));
                turretObject->AddComponent<engine::MeshRenderer>(
                    Paint(part.teamColor.empty() ? part.color : VehicleModel::TeamColor(part.teamColor, team)));
                turretObject->AddComponent<engine::BoxCollider>(part.size);
                turretObject->AddComponent<engine::Rigidbody>();
                turret->gunDestroyablePiece = turretObject->AddComponent<VehicleBodyPart>();
            } else
                AddPiece(*turretObject, part, team);
        }
        for (const VehicleModel::Anchor* muzzle : turretModel->AnchorsNamed("Muzzle")) {
            engine::GameObject* point = e.CreateGameObject(muzzle->name, &pivot);
            point->transform().localPosition = muzzle->position - (turretModel->FindAnchor("Pivot")
                                                                       ? turretModel->FindAnchor("Pivot")->position
                                                                       : engine::Vec3(0.f));
            turret->shootingPoints.push_back(&point->transform());
        }
        turrets.push_back(turret);
    }
    return turrets;
}

std::vector<engine::ParticleSystem*> VehicleBuilder::AddFires(engine::GameObject& body, const VehicleModel& model,
                                                              float scale) {
    std::vector<engine::ParticleSystem*> fires;
    for (const VehicleModel::Anchor* anchor : model.AnchorsNamed("Fire")) {
        engine::Transform& point = AddPoint(body, model, anchor->name);
        fires.push_back(VehicleEffectTemplates::AddFire(point.gameObject(), scale));
    }
    return fires;
}

std::vector<engine::ParticleSystem*> VehicleBuilder::AddExplosions(engine::GameObject& body,
                                                                   const VehicleModel& model, float scale) {
    std::vector<engine::ParticleSystem*> explosions;
    auto anchors = model.AnchorsNamed("Explosion");
    if (anchors.empty())
        explosions.push_back(VehicleEffectTemplates::AddExplosion(body, scale));
    for (const VehicleModel::Anchor* anchor : anchors) {
        engine::Transform& point = AddPoint(body, model, anchor->name);
        explosions.push_back(VehicleEffectTemplates::AddExplosion(point.gameObject(), scale));
    }
    return explosions;
}

void VehicleBuilder::RegisterSprites() {
    auto& sprites = engine::ui::SpriteRegistry::Shared();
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

VehicleCanvas* VehicleBuilder::AddCanvas(engine::GameObject& root, const VehicleModel& model, TeamType team) {
    namespace Controls = engine::ui::Controls;
    RegisterSprites();
    engine::Transform& anchor = AddPoint(root, model, "Canvas");
    engine::GameObject& canvasObject = anchor.gameObject();
    canvasObject.AddComponent<engine::ui::RectTransform>()->SetSizeDelta(engine::Vec2(220.f, 140.f));
    // A canvas unit is three centimetres: the bar is about five metres wide.
    canvasObject.transform().localScale = engine::Vec3(0.03f);
    auto* canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    canvas->renderMode = engine::ui::Canvas::RenderMode::WorldSpace;
    auto* vehicleCanvas = canvasObject.AddComponent<VehicleCanvas>();

    const bool ally = team == TeamType::Ally;
    const engine::Color teamColor = ally ? engine::Color(0.25f, 0.6f, 1.f, 1.f) : engine::Color(1.f, 0.25f, 0.2f, 1.f);
    engine::ui::Image* marker = Controls::Picture(canvasObject.transform(), "Square", "shape/ring", teamColor,
                                                  engine::Vec2(120.f, 120.f));
    marker->raycastTarget = false;
    engine::ui::Image* bar = Controls::Picture(canvasObject.transform(), "HpBar", "shape/rect",
                                               engine::Color(0.05f, 0.05f, 0.05f, 0.8f), engine::Vec2(180.f, 18.f));
    bar->raycastTarget = false;
    bar->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(engine::Vec2(0.f, 82.f));
    engine::ui::Image* fill = Controls::Picture(bar->transform(), "Fill", "shape/rect", teamColor);
    fill->GetComponent<engine::ui::RectTransform>()->Stretch();
    fill->type = engine::ui::Image::Type::Filled;
    fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    vehicleCanvas->hpBar = &bar->gameObject();
    vehicleCanvas->hpBarFill = fill;
    vehicleCanvas->rectangleImage = marker;
    return vehicleCanvas;
}

void VehicleBuilder::AddTutorArrow(engine::GameObject& root, const VehicleModel& model) {
    engine::Transform& point = AddPoint(root, model, "Arrow");
    engine::GameObject* arrow = root.engine().CreateGameObject("TutorArrow", &point);
    arrow->transform().SetLocalEulerAngles(engine::Vec3(180.f, 0.f, 0.f));
    arrow->transform().localScale = engine::Vec3(2.f, 3.f, 2.f);
    arrow->AddComponent<engine::MeshFilter>(engine::Mesh::CreateCone(0.5f, 1.f, 16));
    auto material = std::make_shared<engine::Material>("Unlit");
    material->color = engine::Color(1.f, 0.85f, 0.1f, 1.f);
    arrow->AddComponent<engine::MeshRenderer>(material);
    root.AddComponent<VehicleTutorArrowRefs>()->arrow = arrow;
}

void VehicleBuilder::AddTargetBody(Vehicle& vehicle, const VehicleModel& model) {
    engine::GameObject* body = vehicle.engine().CreateGameObject("TargetBody", &vehicle.transform());
    auto* box = body->AddComponent<engine::BoxCollider>(model.targetBox);
    box->SetIsTrigger(true);
    vehicle.targetBody = engine::Ref<engine::BoxCollider>(box);
}

} // namespace GameplayCore
