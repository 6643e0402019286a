#include "GameplayCore/Level/LevelTemplates.h"

#include "Configs/MainGameConfig.h"
#include "GameplayCore/Building/Building.h"
#include "GameplayCore/Characters/Soldier.h"
#include "GameplayCore/Destruction/DestroyablePiece.h"
#include "GameplayCore/Destruction/Destroyer.h"
#include "GameplayCore/Level/LevelManager.h"
#include "GameplayCore/Level/LevelTargetsHolder.h"
#include "GameplayCore/Level/WaterPlane.h"
#include "GameplayCore/SurfaceCore/Surface.h"
#include "GameplayCore/SurfaceCore/SurfaceHitInvoker.h"
#include "GameplayCore/Vehicles/VehicleBuilder.h"
#include "GameplayCore/Vehicles/VehicleCanvas.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/animation/ModelAnimator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/Parse.h"
#include "engine/math/Random.h"
#include "engine/model/BuiltModel.h"
#include "engine/model/ModelLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <map>

namespace GameplayCore {
namespace {

using engine::TemplateParams;

const Configs::DestroyableObjectConfig* FindConfig(const TemplateParams& params,
                                                   const std::string& fallback) {
    const std::string id = params.GetString("config", fallback);
    auto* data = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    const auto* config = data && data->GetMainGameConfig()
                             ? data->GetMainGameConfig()->GetDestroyableObjectConfig(id)
                             : nullptr;
    if (!config && data && data->GetMainGameConfig())
        engine::Log::Error("{0}.config: there is no destroyable object configuration '{1}'", params.Where(),
                           id);
    return config;
}

// The editor values every destroyable target shares.
void SetupTarget(DestroyableObject& target, const TemplateParams& params, const std::string& configFallback) {
    target.config = FindConfig(params, configFallback);
    target.isMandatoryTarget = params.GetBool("mandatory", true);
    const std::string team = params.GetString("team", "Enemy");
    target.teamType = team == "Ally" ? TeamType::Ally : TeamType::Enemy;
    if (team != "Ally" && team != "Enemy")
        engine::Log::Error("{0}.team: expected \"Ally\" or \"Enemy\", not '{1}'", params.Where(), team);
}

std::shared_ptr<engine::Material> Paint(engine::Color color) {
    auto material = std::make_shared<engine::Material>("Standard");
    material->color = color;
    return material;
}

// Builds the model under a target and gives its breakable parts their behaviour: a rigid body, the
// piece with the file's flags, and a splash when debris falls into the sea. The target box anchor becomes
// the object's target body.
engine::BuiltModel BuildTargetModel(DestroyableObject& target, const std::string& model) {
    engine::GameObject& root = target.gameObject();
    engine::BuiltModel built = engine::ModelLibrary::Of(root.engine()).Build(model, root);
    for (const auto& part : built.Pieces()) {
        auto* body = part.object->GetComponent<engine::Rigidbody>();
        if (!body)
            body = part.object->AddComponent<engine::Rigidbody>();
        auto* piece = part.object->AddComponent<DestroyablePiece>();
        piece->massModifier = part.spec->massModifier;
        piece->isInvulnerable = part.spec->invulnerable;
        piece->isInvulnerableToShipGuns = part.spec->invulnerableToShipGuns;
        piece->notNullParent = part.spec->keepParent;
        if (part.spec->mass) {
            piece->manualMassEntering = true;
            body->SetMass(*part.spec->mass);
        }
        part.object->AddComponent<SurfaceHitInvoker>()->hitSurfaceProperties = {
            {SurfaceType::Water, "WaterSplash"}};
    }
    for (const auto& part : built.parts)
        if (auto type = engine::json::EnumFromName<SurfaceType>(part.spec->surface))
            part.object->AddComponent<Surface>()->surfaceType = *type;
    if (const auto* box = built.FindAnchorSpec("Target box")) {
        engine::GameObject* holder = root.engine().CreateGameObject("TargetBody", &root.transform());
        holder->transform().localPosition = box->position;
        auto* collider = holder->AddComponent<engine::BoxCollider>(box->size);
        collider->SetIsTrigger(true);
        target.targetBody = collider;
    }
    return built;
}

void BuildLevelTargets(engine::GameObject& go, const TemplateParams&) {
    go.AddComponent<LevelTargetsHolder>();
}

// A building of one of the model files under models/buildings ("Barracks", "Bunker", "Headquarters").
void BuildBuilding(engine::GameObject& go, const TemplateParams& params) {
    const std::string model = params.GetString("model", "Barracks");
    auto* building = go.AddComponent<Building>();
    SetupTarget(*building, params, model);
    const engine::BuiltModel built = BuildTargetModel(*building, "buildings/" + model);
    if (built.FindAnchor("Canvas"))
        building->vehicleCanvas = VehicleBuilder::AddCanvas(go, built, building->TeamType());
}

// A clip of content/animations, read once; null (and logged) when it is missing or broken.
std::shared_ptr<const engine::AnimationClip> LoadClip(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const engine::AnimationClip>> clips;
    if (auto found = clips.find(name); found != clips.end())
        return found->second;
    std::shared_ptr<const engine::AnimationClip> clip;
    std::string error;
    if (auto text = engine::Resources::LoadText("animations/" + name,
                                                engine::json::ReadCap(engine::json::ContentLimits))) {
        if (auto parsed = engine::AnimationClip::Parse(*text, "animations/" + name + ".json", error))
            clip = std::make_shared<const engine::AnimationClip>(std::move(*parsed));
        else
            engine::Log::Error("{0}", error);
    } else {
        engine::Log::Error("There is no animation clip animations/{0}", name);
    }
    clips[name] = clip;
    return clip;
}

void BuildSoldier(engine::GameObject& go, const TemplateParams& params) {
    auto* soldier = go.AddComponent<Soldier>();
    SetupTarget(*soldier, params, "Soldier");
    BuildTargetModel(*soldier, params.GetString("model", "characters/Soldier"));
    // On guard until the first hit; the soldier then stops the animator and falls as a rag doll.
    if (auto clip = LoadClip(params.GetString("idle", "SoldierIdle"))) {
        auto* animator = go.AddComponent<engine::ModelAnimator>();
        animator->AddState({"Idle", clip, true, engine::Random::Shared().Range(0.8f, 1.2f)});
    }
}

// The level's sea: a scrolling water plane of `size` metres, whose box (a trigger on the water line, so
// debris sinks through it with a splash) bounds the flight to `bounds`; and a volume around the play area
// that removes debris thrown out of it or sunk below it.
void BuildLevelSea(engine::GameObject& go, const TemplateParams& params) {
    const float size = params.GetFloat("size", 3000.f);
    const engine::Vec3 bounds = params.GetVec3("bounds", engine::Vec3(200.f, 0.f, 200.f));
    const engine::Vec3 scale(size / 10.f, 1.f, size / 10.f);
    go.transform().localScale = scale;
    go.AddComponent<engine::MeshFilter>(engine::Mesh::CreatePlane(engine::Vec2(10.f), 16, 16));
    auto material = std::make_shared<engine::Material>("Water", engine::SurfaceKind::Water);
    material->color = engine::Color(0.08f, 0.32f, 0.45f, 1.f);
    go.AddComponent<engine::MeshRenderer>(material);
    auto* box =
        go.AddComponent<engine::BoxCollider>(engine::Vec3(bounds.x / scale.x, 0.4f, bounds.z / scale.z));
    box->SetCenter(engine::Vec3(0.f, -0.2f, 0.f));
    box->SetIsTrigger(true);
    go.AddComponent<Surface>()->surfaceType = SurfaceType::Water;
    auto* water = go.AddComponent<WaterPlane>();
    water->offsetSpeed =
        engine::Vec2(params.GetFloat("scrollMin", 0.01f), params.GetFloat("scrollMax", 0.03f));

    // A child of the scaled sea: the volume is given in the sea's local units.
    engine::GameObject* destroyer = go.engine().CreateGameObject("DebrisDestroyer", &go.transform());
    const float height = params.GetFloat("debrisHeight", 300.f), depth = params.GetFloat("debrisDepth", 12.f);
    destroyer->transform().localPosition = engine::Vec3(0.f, (height - depth) / 2.f, 0.f);
    auto* volume = destroyer->AddComponent<engine::BoxCollider>(
        engine::Vec3(bounds.x * 1.5f / scale.x, height + depth, bounds.z * 1.5f / scale.z));
    volume->SetIsTrigger(true);
    destroyer->AddComponent<Destroyer>();
}

// Flat ground for buildings and soldiers, its top at the object's origin: a static slab of stone that
// debris lands on, under a thin layer of grass.
void BuildLevelIsland(engine::GameObject& go, const TemplateParams& params) {
    const engine::Vec3 size = params.GetVec3("size", engine::Vec3(60.f, 3.f, 40.f));
    engine::GameObject* ground = go.engine().CreateGameObject("Ground", &go.transform());
    ground->transform().localPosition = engine::Vec3(0.f, -size.y / 2.f - 0.05f, 0.f);
    ground->AddComponent<engine::MeshFilter>(engine::Mesh::CreateBox(size));
    ground->AddComponent<engine::MeshRenderer>(Paint(engine::Color(0.74f, 0.68f, 0.50f, 1.f)));
    ground->AddComponent<engine::BoxCollider>(size);
    ground->AddComponent<Surface>()->surfaceType = SurfaceType::Stone;
    engine::GameObject* grass = go.engine().CreateGameObject("Grass", &go.transform());
    grass->transform().localPosition = engine::Vec3(0.f, -0.05f, 0.f);
    grass->AddComponent<engine::MeshFilter>(
        engine::Mesh::CreateBox(engine::Vec3(size.x - 6.f, 0.1f, size.z - 6.f)));
    grass->AddComponent<engine::MeshRenderer>(Paint(engine::Color(0.36f, 0.47f, 0.27f, 1.f)));
}

} // namespace

void RegisterLevelTemplates(engine::Engine& engine) {
    engine.RegisterTemplate("LevelManager", [](engine::GameObject& go) { go.AddComponent<LevelManager>(); });
    engine.RegisterTemplate("LevelTargets", BuildLevelTargets);
    engine.RegisterTemplate("LevelSea", BuildLevelSea);
    engine.RegisterTemplate("LevelIsland", BuildLevelIsland);
    engine.RegisterTemplate("Building", BuildBuilding);
    engine.RegisterTemplate("Soldier", BuildSoldier);
}

} // namespace GameplayCore
