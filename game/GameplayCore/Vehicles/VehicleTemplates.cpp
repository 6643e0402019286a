#include "GameplayCore/Vehicles/VehicleTemplates.h"

#include "Configs/MainGameConfig.h"
#include "Configs/VehicleConfig.h"
#include "GameplayCore/Vehicles/Air/Helicopter.h"
#include "GameplayCore/Vehicles/Air/HelicopterRotor.h"
#include "GameplayCore/Vehicles/Air/Plane.h"
#include "GameplayCore/Vehicles/Deaths/ShipDeathRefs.h"
#include "GameplayCore/Vehicles/Guns/ShipGunRefs.h"
#include "GameplayCore/Vehicles/HullDestroyAnimation.h"
#include "GameplayCore/Vehicles/Ships/Ship.h"
#include "GameplayCore/Vehicles/Ships/ShipMovementRefs.h"
#include "GameplayCore/Vehicles/Ships/Submarine.h"
#include "GameplayCore/Vehicles/Ships/SubmarineSinkingRefs.h"
#include "GameplayCore/Vehicles/VehicleBuilder.h"
#include "GameplayCore/Vehicles/VehicleEffectTemplates.h"
#include "GameplayCore/Vehicles/VehicleModel.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/path/SmoothPath.h"
#include "engine/render/ParticleSystem.h"

namespace GameplayCore {

namespace {

using engine::TemplateParams;

const Configs::VehiclesPackConfig* Pack() {
    auto* data = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    return data && data->GetMainGameConfig() ? &data->GetMainGameConfig()->vehiclesPackConfig : nullptr;
}

template <class T> const T* Named(const T* found, const TemplateParams& params, const char* key, const std::string& id) {
    if (!found)
        engine::Log::Error("{0}.{1}: there is no configuration '{2}'", params.Where(), key, id);
    return found;
}

const Configs::VehicleConfig* FindVehicleConfig(const std::string& id) {
    auto* data = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    const auto* config =
        data && data->GetMainGameConfig() ? data->GetMainGameConfig()->GetDestroyableObjectConfig(id) : nullptr;
    return dynamic_cast<const Configs::VehicleConfig*>(config);
}

TeamType ReadTeam(const TemplateParams& params) {
    const std::string team = params.GetString("team", "Enemy");
    if (auto value = engine::json::EnumFromName<TeamType>(team); value && *value != TeamType::Unknown)
        return *value;
    engine::Log::Error("{0}.team: expected \"Ally\" or \"Enemy\", not '{1}'", params.Where(), team);
    return TeamType::Enemy;
}

// The values every vehicle shares; the model and configuration default to the template's own.
const VehicleModel* SetUpVehicle(Vehicle& vehicle, const TemplateParams& params, const std::string& defaultModel) {
    const std::string configId = params.GetString("config", defaultModel);
    vehicle.config = Named(FindVehicleConfig(configId), params, "config", configId);
    vehicle.teamType = ReadTeam(params);
    vehicle.isMandatoryTarget = params.GetBool("mandatory", true);
    for (const std::string& name : params.GetStringList("optionalModules")) {
        if (auto type = engine::json::EnumFromName<VehicleModuleType>(name))
            vehicle.optionalModules.push_back(*type);
        else
            engine::Log::Error("{0}.optionalModules: there is no module type '{1}'", params.Where(), name);
    }
    const VehicleModel* model = VehicleModel::Load(params.GetString("model", defaultModel));
    if (!model)
        return nullptr;
    VehicleBuilder::AddTargetBody(vehicle, *model);
    vehicle.vehicleCanvas = VehicleBuilder::AddCanvas(vehicle.gameObject(), *model, vehicle.teamType);
    VehicleBuilder::AddTutorArrow(vehicle.gameObject(), *model);
    return model;
}

// Per mount: on unless the scene's flags say otherwise.
std::vector<ShipTurretSelect> Select(const std::vector<ShipTurret*>& turrets, const TemplateParams& params,
                                     const char* key) {
    std::vector<ShipTurretSelect> selects;
    const engine::TemplateValue* flags = params.Find(key);
    for (std::size_t i = 0; i < turrets.size(); ++i) {
        bool active = true;
        if (flags && flags->kind() == engine::TemplateValue::Kind::List && i < flags->Items().size())
            active = flags->Items()[i].AsBool();
        selects.push_back({active, turrets[i]});
    }
    return selects;
}

void SetUpMovement(Vehicle& vehicle, const VehicleModel& model, const TemplateParams& params,
                   const std::string& defaultMovement) {
    auto* refs = vehicle.gameObject().AddComponent<ShipMovementRefs>();
    if (engine::GameObject* pathObject = params.GetObject("path")) {
        refs->path = pathObject->GetComponent<engine::SmoothPath>();
        if (!refs->path)
            engine::Log::Error("{0}.path: '{1}' is not a path", params.Where(), pathObject->name);
    }
    const std::string movement = params.GetString("movement", defaultMovement);
    if (const auto* pack = Pack())
        refs->shipMovementConfig = Named(pack->GetShipMovementConfig(movement), params, "movement", movement);
    refs->acceleration = params.GetFloat("acceleration", 0.f);
    refs->deacceleration = params.GetFloat("deacceleration", 0.f);
    for (const VehicleModel::Anchor* ray : model.AnchorsNamed("Ray"))
        refs->obstacleCheckPoints.push_back(&VehicleBuilder::AddPoint(vehicle.gameObject(), model, ray->name));
}

template <class TRefs>
void SetUpDeath(engine::GameObject& root, engine::GameObject& body, const VehicleModel& model,
                std::vector<engine::ParticleSystem*> fires, std::vector<engine::ParticleSystem*> explosions,
                engine::Transform& debrisPoint) {
    auto* refs = root.AddComponent<TRefs>();
    refs->bodyAnimator = &body;
    refs->afterDeathFires = std::move(fires);
    refs->onDeathExplosions = std::move(explosions);
    refs->onDeathExplosionParticlePrefab = "ShipDebris";
    refs->onDeathExplosionPoint = &debrisPoint;
}

void BuildShip(engine::GameObject& root, const TemplateParams& params) {
    auto* ship = root.AddComponent<Ship>();
    const VehicleModel* model = SetUpVehicle(*ship, params, "Destroyer");
    engine::GameObject* body = root.engine().CreateGameObject("Body", &root.transform());
    ship->body = &body->transform();
    if (!model)
        return;
    const float scale = std::max(0.6f, model->targetBox.x / 6.f);
    auto* sinking = body->AddComponent<HullDestroyAnimation>();
    sinking->sinkDepth = model->targetBox.y * 2.5f + 2.f;
    VehicleBuilder::AddParts(*body, *model, ship->teamType);

    auto antiAir = VehicleBuilder::AddTurrets(*body, *model, "AntiAir", "AntiAirTurret", ship->teamType);
    if (!antiAir.empty()) {
        auto* refs = root.AddComponent<ShipAntiAirGunRefs>();
        refs->allGuns = Select(antiAir, params, "antiAirGuns");
        const std::string id = params.GetString("antiAir", "Flak");
        if (const auto* pack = Pack())
            refs->config = Named(pack->GetAntiAirGunConfig(id), params, "antiAir", id);
    }
    auto guns = VehicleBuilder::AddTurrets(*body, *model, "Gun", "ShipGunTurret", ship->teamType);
    if (!guns.empty()) {
        auto* refs = root.AddComponent<ShipToShipGunRefs>();
        refs->allGuns = Select(guns, params, "shipGuns");
        const std::string id = params.GetString("shipGun", "LightGun");
        if (const auto* pack = Pack())
            refs->config = Named(pack->GetShipToShipGunConfig(id), params, "shipGun", id);
    }

    auto fires = VehicleBuilder::AddFires(*body, *model, scale);
    auto explosions = VehicleBuilder::AddExplosions(*body, *model, scale);
    engine::Transform& debris = VehicleBuilder::AddPoint(*body, *model, "Debris");
    SetUpDeath<ShipDeathDefaultRefs>(root, *body, *model, fires, explosions, debris);
    SetUpDeath<ShipDeathAllAtOnceRefs>(root, *body, *model, fires, explosions, debris);
    SetUpMovement(*ship, *model, params, "Escort");
}

void BuildSubmarine(engine::GameObject& root, const TemplateParams& params) {
    auto* sub = root.AddComponent<Submarine>();
    const VehicleModel* model = SetUpVehicle(*sub, params, "Submarine");
    engine::GameObject* body = root.engine().CreateGameObject("Body", &root.transform());
    if (!model)
        return;
    auto* sinkingAnimation = body->AddComponent<HullDestroyAnimation>();
    sinkingAnimation->sinkDepth = 5.f;
    sinkingAnimation->listAngle = 10.f;
    sinkingAnimation->duration = 6.f;
    VehicleBuilder::AddParts(*body, *model, sub->teamType);
    auto fires = VehicleBuilder::AddFires(*body, *model, 0.8f);
    auto explosions = VehicleBuilder::AddExplosions(*body, *model, 0.8f);
    engine::Transform& debris = VehicleBuilder::AddPoint(*body, *model, "Debris");
    SetUpDeath<ShipDeathDefaultRefs>(root, *body, *model, fires, explosions, debris);

    auto* refs = root.AddComponent<SubmarineSinkingRefs>();
    refs->body = &body->transform();
    const std::string sinking = params.GetString("sinking", "Submarine");
    if (const auto* pack = Pack())
        refs->sinkingConfig = Named(pack->GetSubmarineSinkingConfig(sinking), params, "sinking", sinking);
    refs->splashEffect = VehicleEffectTemplates::AddExplosion(*body, 0.5f);
    refs->aboveWaterWavesEffect = VehicleEffectTemplates::AddWake(*body);
    SetUpMovement(*sub, *model, params, "Submarine");
}

template <class TAir> TAir* BuildAir(engine::GameObject& root, const TemplateParams& params, const std::string& model_) {
    auto* vehicle = root.AddComponent<TAir>();
    const VehicleModel* model = SetUpVehicle(*vehicle, params, model_);
    if (!model)
        return vehicle;
    VehicleBuilder::AddParts(root, *model, vehicle->teamType);
    vehicle->afterDeathFires = VehicleBuilder::AddFires(root, *model, 0.6f);
    vehicle->onDeathExplosions = VehicleBuilder::AddExplosions(root, *model, 0.7f);
    return vehicle;
}

void BuildHelicopter(engine::GameObject& root, const TemplateParams& params) {
    auto* helicopter = BuildAir<Helicopter>(root, params, "Helicopter");
    helicopter->fallHeight = params.GetFloat("fallHeight", -2.f);
    for (const char* rotorName : {"Rotor", "TailRotor"}) {
        if (engine::Transform* rotor = root.transform().Find(rotorName)) {
            auto* spin = rotor->gameObject().AddComponent<HelicopterRotor>();
            if (std::string(rotorName) == "TailRotor") {
                spin->axis = engine::Vec3(1.f, 0.f, 0.f);
                spin->speed = 1400.f;
            }
        }
    }
}

void BuildPath(engine::GameObject& root, const TemplateParams& params) {
    auto points = params.GetVec3List("points");
    if (points.size() < 2)
        engine::Log::Error("{0}.points: a path needs at least two points", params.Where());
    root.AddComponent<engine::SmoothPath>(std::move(points), params.GetBool("closed", true));
}

} // namespace

void VehicleTemplates::Register(engine::Engine& engine) {
    engine.RegisterTemplate("Ship", BuildShip);
    engine.RegisterTemplate("Submarine", BuildSubmarine);
    engine.RegisterTemplate("Plane", [](engine::GameObject& root, const TemplateParams& params) {
        BuildAir<Plane>(root, params, "Plane");
    });
    engine.RegisterTemplate("Helicopter", BuildHelicopter);
    engine.RegisterTemplate("ShipPath", BuildPath);
    VehicleEffectTemplates::Register(engine);
}

} // namespace GameplayCore
