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
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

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

// One breakable box of a model. Its mesh has the part's real size, so the mass computed from the mesh
// volume grows with the part.
engine::GameObject& AddPiece(engine::GameObject& parent, const std::string& name, engine::Vec3 position,
                             engine::Vec3 size, engine::Color color, float massModifier = 1.f) {
    engine::GameObject* part = parent.engine().CreateGameObject(name, &parent.transform());
    part->transform().localPosition = position;
    part->AddComponent<engine::MeshFilter>(engine::Mesh::CreateBox(size));
    part->AddComponent<engine::MeshRenderer>(Paint(color));
    part->AddComponent<engine::BoxCollider>(size);
    part->AddComponent<engine::Rigidbody>();
    auto* piece = part->AddComponent<DestroyablePiece>();
    piece->massModifier = massModifier;
    // Debris that falls into the sea splashes and sinks out of sight.
    part->AddComponent<SurfaceHitInvoker>()->hitSurfaceProperties = {{SurfaceType::Water, "WaterSplash"}};
    return *part;
}

engine::BoxCollider* AddTargetBody(engine::GameObject& root, engine::Vec3 center, engine::Vec3 size) {
    engine::GameObject* body = root.engine().CreateGameObject("TargetBody", &root.transform());
    body->transform().localPosition = center;
    auto* box = body->AddComponent<engine::BoxCollider>(size);
    box->SetIsTrigger(true);
    return box;
}

const engine::Color kConcrete{0.62f, 0.60f, 0.55f, 1.f};
const engine::Color kDarkConcrete{0.42f, 0.41f, 0.38f, 1.f};
const engine::Color kRoof{0.35f, 0.24f, 0.18f, 1.f};
const engine::Color kOlive{0.33f, 0.38f, 0.24f, 1.f};
const engine::Color kSkin{0.80f, 0.62f, 0.48f, 1.f};
const engine::Color kSandbag{0.70f, 0.63f, 0.45f, 1.f};

// Walls, floor slabs and a roof of separate pieces, so a strike breaks the building apart.
void BuildBarracks(engine::GameObject& root) {
    const float w = 8.f, d = 5.f, h = 3.f, t = 0.4f;
    AddPiece(root, "Floor", {0.f, 0.2f, 0.f}, {w, 0.4f, d}, kDarkConcrete);
    AddPiece(root, "WallFront", {0.f, 0.4f + h / 2, -d / 2 + t / 2}, {w, h, t}, kConcrete);
    AddPiece(root, "WallBack", {0.f, 0.4f + h / 2, d / 2 - t / 2}, {w, h, t}, kConcrete);
    AddPiece(root, "WallLeft", {-w / 2 + t / 2, 0.4f + h / 2, 0.f}, {t, h, d - 2 * t}, kConcrete);
    AddPiece(root, "WallRight", {w / 2 - t / 2, 0.4f + h / 2, 0.f}, {t, h, d - 2 * t}, kConcrete);
    AddPiece(root, "RoofLeft", {-w / 4, 0.4f + h + 0.2f, 0.f}, {w / 2, 0.4f, d + 0.4f}, kRoof);
    AddPiece(root, "RoofRight", {w / 4, 0.4f + h + 0.2f, 0.f}, {w / 2, 0.4f, d + 0.4f}, kRoof);
}

void BuildBunker(engine::GameObject& root) {
    AddPiece(root, "Base", {0.f, 0.6f, 0.f}, {5.f, 1.2f, 5.f}, kDarkConcrete);
    AddPiece(root, "Dome", {0.f, 1.6f, 0.f}, {3.6f, 0.8f, 3.6f}, kConcrete);
    AddPiece(root, "Slit", {0.f, 1.5f, -1.9f}, {2.4f, 0.3f, 0.3f}, kDarkConcrete);
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 ? 1.f : -1.f) * 3.2f, z = (i / 2 ? 1.f : -1.f) * 3.2f;
        AddPiece(root, "Sandbags" + std::to_string(i), {x, 0.35f, z}, {1.6f, 0.7f, 0.8f}, kSandbag);
    }
}

void BuildHeadquarters(engine::GameObject& root) {
    const float w = 10.f, d = 8.f;
    for (int floor = 0; floor < 3; ++floor) {
        const float y = 0.25f + floor * 3.2f;
        const std::string f = std::to_string(floor);
        AddPiece(root, "Slab" + f, {0.f, y, 0.f}, {w, 0.5f, d}, kDarkConcrete);
        AddPiece(root, "Front" + f, {0.f, y + 1.6f, -d / 2 + 0.25f}, {w, 2.7f, 0.5f}, kConcrete);
        AddPiece(root, "Back" + f, {0.f, y + 1.6f, d / 2 - 0.25f}, {w, 2.7f, 0.5f}, kConcrete);
        AddPiece(root, "Left" + f, {-w / 2 + 0.25f, y + 1.6f, 0.f}, {0.5f, 2.7f, d - 1.f}, kConcrete);
        AddPiece(root, "Right" + f, {w / 2 - 0.25f, y + 1.6f, 0.f}, {0.5f, 2.7f, d - 1.f}, kConcrete);
    }
    AddPiece(root, "Roof", {0.f, 9.85f, 0.f}, {w + 0.4f, 0.5f, d + 0.4f}, kRoof);
    AddPiece(root, "Mast", {2.5f, 11.6f, 1.5f}, {0.2f, 3.f, 0.2f}, kDarkConcrete);
}

void BuildLevelTargets(engine::GameObject& go, const TemplateParams&) {
    go.AddComponent<LevelTargetsHolder>();
}

void BuildBuilding(engine::GameObject& go, const TemplateParams& params) {
    const std::string model = params.GetString("model", "Barracks");
    auto* building = go.AddComponent<Building>();
    SetupTarget(*building, params, model);
    engine::Vec3 box;
    if (model == "Bunker") {
        BuildBunker(go);
        box = {7.f, 2.5f, 7.f};
    } else if (model == "Headquarters") {
        BuildHeadquarters(go);
        box = {10.f, 10.f, 8.f};
    } else {
        if (model != "Barracks")
            engine::Log::Error("{0}.model: there is no building model '{1}'", params.Where(), model);
        BuildBarracks(go);
        box = {8.f, 4.f, 5.f};
    }
    building->targetBody = AddTargetBody(go, {0.f, box.y / 2, 0.f}, box);
}

void BuildSoldier(engine::GameObject& go, const TemplateParams& params) {
    auto* soldier = go.AddComponent<Soldier>();
    SetupTarget(*soldier, params, "Soldier");
    // Limbs light enough that a blast throws them well clear.
    AddPiece(go, "LegLeft", {-0.12f, 0.45f, 0.f}, {0.18f, 0.9f, 0.2f}, kOlive);
    AddPiece(go, "LegRight", {0.12f, 0.45f, 0.f}, {0.18f, 0.9f, 0.2f}, kOlive);
    AddPiece(go, "Torso", {0.f, 1.2f, 0.f}, {0.5f, 0.6f, 0.28f}, kOlive);
    AddPiece(go, "ArmLeft", {-0.33f, 1.15f, 0.f}, {0.14f, 0.6f, 0.16f}, kOlive);
    AddPiece(go, "ArmRight", {0.33f, 1.15f, 0.f}, {0.14f, 0.6f, 0.16f}, kOlive);
    AddPiece(go, "Head", {0.f, 1.68f, 0.f}, {0.24f, 0.26f, 0.24f}, kSkin);
    soldier->targetBody = AddTargetBody(go, {0.f, 0.9f, 0.f}, {0.8f, 1.8f, 0.6f});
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
