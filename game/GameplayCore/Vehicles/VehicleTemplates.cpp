/*
 * Builds ships, submarines, planes, helicopters and their paths from the values of a scene entry.
 * Each builder adds the vehicle component, fills in its configuration and side, builds the model,
 * and then attaches effects and the components that hold references for the modules.
 * Configurations are looked up by id; a missing one is logged and building goes on without it. The
 * MissingConfigurations functions make the same lookups without building anything, so keys and
 * fallback ids have to stay in step between the two halves.
 */
#include "GameplayCore/Vehicles/VehicleTemplates.h"

#include "Configs/MainGameConfig.h"
#include "Configs/VehicleConfig.h"
#include "GameplayCore/Vehicles/Air/Helicopter.h"
#include "GameplayCore/Vehicles/Air/HelicopterRotor.h"
#include "GameplayCore/Vehicles/Air/Plane.h"
#include "GameplayCore/Vehicles/Deaths/ShipDeathRefs.h"
#include "GameplayCore/Vehicles/Guns/ShipGunRefs.h"
#include "GameplayCore/Vehicles/Ships/Ship.h"
#include "GameplayCore/Vehicles/Ships/ShipMovementRefs.h"
#include "GameplayCore/Vehicles/Ships/Submarine.h"
#include "GameplayCore/Vehicles/Ships/SubmarineSinkingRefs.h"
#include "GameplayCore/Vehicles/VehicleBuilder.h"
#include "GameplayCore/Vehicles/VehicleEffectTemplates.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/animation/ModelAnimator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/path/SmoothPath.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneFiles.h"

namespace GameplayCore {

namespace {

using engine::TemplateParams;
using engine::Transform;

// What a value left out of a scene entry means; the start-up check reads them too.
constexpr const char* kDefaultAntiAir = "Flak";
constexpr const char* kDefaultShipGun = "LightGun";
constexpr const char* kShipConfig = "Destroyer";
constexpr const char* kShipMovement = "Escort";
// The same id "Submarine" serves three separate lookups: vehicle, movement and sinking.
constexpr const char* kSubmarineConfig = "Submarine";
constexpr const char* kSubmarineMovement = "Submarine";
constexpr const char* kDefaultSinking = "Submarine";
constexpr const char* kPlaneConfig = "Plane";
constexpr const char* kHelicopterConfig = "Helicopter";

// The templates whose values name configuration entries.
const std::vector<std::string>& NamingTemplates() {
    // The scans below visit only entries of these templates, so a new template that names
    // configurations needs an entry here as well as a branch in MissingConfigurations. "ShipPath"
    // names none and is left out.
    static const std::vector<std::string> names = {"Ship", "Submarine", "Plane", "Helicopter"};
    return names;
}

struct HelicopterRotorSpec {
    const char* part;
    engine::Vec3 axis;
    float speed;
};

// Every object named `name` in the hierarchy below `root`.
std::vector<Transform*> FindAll(Transform& root, const std::string& name) {
    // Depth first, each child before its own children. The root itself isn't tested.
    std::vector<Transform*> found;
    for (Transform* child : root.Children()) {
        if (child->gameObject().name == name)
            found.push_back(child);
        for (Transform* deeper : FindAll(*child, name))
            found.push_back(deeper);
    }
    return found;
}

// Null when the service or the main config isn't there. Callers then skip their lookup without a
// message, as Named never gets to run.
const Configs::VehiclesPackConfig* Pack() {
    auto* data = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    return data && data->GetMainGameConfig() ? &data->GetMainGameConfig()->vehiclesPackConfig : nullptr;
}

// Hands the lookup's result on unchanged, so it can wrap an assignment, and logs when that result
// is null. `id` is what was looked up, which may be the fallback and not something written in the
// scene.
template <class T>
const T* Named(const T* found, const TemplateParams& params, const char* key, const std::string& id) {
    if (!found)
        engine::Log::Error("{0}.params.{1}: there is no configuration '{2}'; that part is left out",
                           params.Where(), key, id);
    return found;
}

// The lookup covers every kind of destroyable object, so the cast turns the id of something that
// isn't a vehicle into null, just like an unknown id.
const Configs::VehicleConfig* FindVehicleConfig(const std::string& id) {
    auto* data = Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>();
    const auto* config = data && data->GetMainGameConfig()
                             ? data->GetMainGameConfig()->GetDestroyableObjectConfig(id)
                             : nullptr;
    return dynamic_cast<const Configs::VehicleConfig*>(config);
}

// An absent team means Enemy without a message. A text that names no team, or names Unknown, is
// logged and becomes Enemy too, so a vehicle never starts out as Unknown.
TeamType ReadTeam(const TemplateParams& params) {
    const std::string team = params.GetString("team", "Enemy");
    if (auto value = engine::json::EnumFromName<TeamType>(team); value && *value != TeamType::Unknown)
        return *value;
    engine::Log::Error("{0}.team: expected \"Ally\" or \"Enemy\", not '{1}'", params.Where(), team);
    return TeamType::Enemy;
}

// The values every vehicle shares: configuration, side, mandatory flag, optional modules.
void SetUpVehicle(Vehicle& vehicle, const TemplateParams& params, const std::string& defaultConfig) {
    const std::string configId = params.GetString("config", defaultConfig);
    vehicle.config = Named(FindVehicleConfig(configId), params, "config", configId);
    vehicle.teamType = ReadTeam(params);
    vehicle.isMandatoryTarget = params.GetBool("mandatory", true);
    // A name that isn't in the enum table is logged and skipped; the others keep the scene's
    // order.
    for (const std::string& name : params.GetStringList("optionalModules")) {
        if (auto type = engine::json::EnumFromName<VehicleModuleType>(name))
            vehicle.optionalModules.push_back(*type);
        else
            engine::Log::Error("{0}.optionalModules: there is no module type '{1}'", params.Where(), name);
    }
}

// The model, then what hangs on its anchors for every vehicle: target box, canvas and arrow.
engine::BuiltModel BuildModel(Vehicle& vehicle, engine::GameObject& under, const TemplateParams& params,
                              const std::string& defaultModel) {
    // Reads the side from the vehicle, so SetUpVehicle has to run first. The model goes under
    // `under`, while the canvas and the arrow go on the vehicle's own object: on a ship that keeps
    // them off the body that gets the destroy animation.
    engine::BuiltModel model =
        VehicleBuilder::Build(params.GetString("model", defaultModel), under, vehicle.TeamType());
    VehicleBuilder::AddTargetBody(vehicle, model);
    vehicle.vehicleCanvas = VehicleBuilder::AddCanvas(vehicle.gameObject(), model, vehicle.TeamType());
    VehicleBuilder::AddTutorArrow(vehicle.gameObject(), model);
    return model;
}

// Per mount: on unless the scene's flags say otherwise.
std::vector<ShipTurretSelect> Select(const std::vector<ShipTurret*>& turrets, const TemplateParams& params,
                                     const char* key) {
    // Flags and turrets pair up by position. With four turrets and the flags [true, false], the
    // second is off and the other three are on. Surplus flags are ignored, and so is a value that
    // isn't a list.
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

void SetUpMovement(Vehicle& vehicle, const engine::BuiltModel& model, const TemplateParams& params,
                   const std::string& defaultMovement) {
    auto* refs = vehicle.gameObject().AddComponent<ShipMovementRefs>();
    // A vehicle may have no path. An object that is named but carries no SmoothPath is logged, and
    // the path stays null.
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
    refs->obstacleCheckPoints = model.AnchorsStartingWith("Ray");
}

// One routine for both kinds of death refs; TRefs needs just the five fields set here. The lists
// come by value and are moved in, so each refs component has its own list of the same particle
// systems.
template <class TRefs>
void SetUpDeath(engine::GameObject& root, engine::ModelAnimator* animator, const engine::BuiltModel& model,
                std::vector<engine::ParticleSystem*> fires, std::vector<engine::ParticleSystem*> explosions) {
    auto* refs = root.AddComponent<TRefs>();
    refs->bodyAnimator = animator;
    refs->afterDeathFires = std::move(fires);
    refs->onDeathExplosions = std::move(explosions);
    // A template name, not a pointer: it has to match the one VehicleEffectTemplates registers.
    refs->onDeathExplosionParticlePrefab = "ShipDebris";
    refs->onDeathExplosionPoint = model.FindAnchor("Debris");
}

// The order matters: the model needs the side from the set-up, the turrets and effects need the
// model's anchors, and the death refs need the effects.
void BuildShip(engine::GameObject& root, const TemplateParams& params) {
    auto* ship = root.AddComponent<Ship>();
    SetUpVehicle(*ship, params, kShipConfig);
    // The hull gets a child object of its own, so the destroy animation works on the body and not
    // on the root.
    engine::GameObject* body = root.engine().CreateGameObject("Body", &root.transform());
    ship->body = &body->transform();
    const engine::BuiltModel model = BuildModel(*ship, *body, params, "ships/Destroyer");
    // Without a model there are no anchors to mount anything on. The ship keeps its configuration
    // and side but gets no turrets, effects, death refs or movement refs.
    if (model.Empty())
        return;
    const float scale = params.GetFloat("effectScale", 1.f);
    auto* animator =
        VehicleBuilder::AddDestroyAnimation(*body, params.GetString("destroyAnimation", "ShipDestroy"));

    auto antiAir = VehicleBuilder::AddTurrets(model, "AntiAir", "ships/AntiAirTurret", ship->TeamType());
    // The refs and their configuration come into play only if the model has such mounts. A ship
    // without them never looks up an anti-air setup, which is why MissingConfigurations doesn't
    // demand one.
    if (!antiAir.empty()) {
        auto* refs = root.AddComponent<ShipAntiAirGunRefs>();
        refs->allGuns = Select(antiAir, params, "antiAirGuns");
        const std::string id = params.GetString("antiAir", kDefaultAntiAir);
        if (const auto* pack = Pack())
            refs->config = Named(pack->GetAntiAirGunConfig(id), params, "antiAir", id);
    }
    // The test is on the start of the name, so an anchor called "AntiAir Gun" would count above
    // and not here.
    auto guns = VehicleBuilder::AddTurrets(model, "Gun", "ships/GunTurret", ship->TeamType());
    if (!guns.empty()) {
        auto* refs = root.AddComponent<ShipToShipGunRefs>();
        refs->allGuns = Select(guns, params, "shipGuns");
        const std::string id = params.GetString("shipGun", kDefaultShipGun);
        if (const auto* pack = Pack())
            refs->config = Named(pack->GetShipToShipGunConfig(id), params, "shipGun", id);
    }

    auto fires = VehicleBuilder::AddFires(model, scale);
    auto explosions = VehicleBuilder::AddExplosions(model, *body, scale);
    // Both refs get the same animator, fires and explosions. The lists must be copied here, not
    // moved, or the second call would receive empty ones.
    SetUpDeath<ShipDeathDefaultRefs>(root, animator, model, fires, explosions);
    SetUpDeath<ShipDeathAllAtOnceRefs>(root, animator, model, fires, explosions);
    SetUpMovement(*ship, model, params, kShipMovement);
}

// Follows the steps of BuildShip, but without turrets, with a fixed effect scale and one kind of
// death refs, and adds what the sinking needs.
void BuildSubmarine(engine::GameObject& root, const TemplateParams& params) {
    auto* sub = root.AddComponent<Submarine>();
    SetUpVehicle(*sub, params, kSubmarineConfig);
    engine::GameObject* body = root.engine().CreateGameObject("Body", &root.transform());
    const engine::BuiltModel model = BuildModel(*sub, *body, params, "ships/Submarine");
    // As with the ship, an empty model ends the build before any refs are added.
    if (model.Empty())
        return;
    auto* animator =
        VehicleBuilder::AddDestroyAnimation(*body, params.GetString("destroyAnimation", "SubmarineDestroy"));
    auto fires = VehicleBuilder::AddFires(model, 0.8f);
    auto explosions = VehicleBuilder::AddExplosions(model, *body, 0.8f);
    SetUpDeath<ShipDeathDefaultRefs>(root, animator, model, fires, explosions);

    auto* refs = root.AddComponent<SubmarineSinkingRefs>();
    refs->body = &body->transform();
    const std::string sinking = params.GetString("sinking", kDefaultSinking);
    if (const auto* pack = Pack())
        refs->sinkingConfig = Named(pack->GetSubmarineSinkingConfig(sinking), params, "sinking", sinking);
    // Half the scale of a normal blast: particles 0.75 to 1.5 in size, at speeds of 2 to 4.5. It
    // waits for Play, while the wake below runs from the start.
    refs->splashEffect = VehicleEffectTemplates::AddExplosion(*body, 0.5f);
    refs->aboveWaterWavesEffect = VehicleEffectTemplates::AddWake(*body);
    SetUpMovement(*sub, model, params, kSubmarineMovement);
}

// Shared by planes and helicopters. The model hangs straight on the root with no body object
// between, and the effects are stored on the vehicle itself, so TAir needs both lists as members.
template <class TAir>
TAir* BuildAir(engine::GameObject& root, const TemplateParams& params, const std::string& config,
               const std::string& defaultModel) {
    auto* vehicle = root.AddComponent<TAir>();
    SetUpVehicle(*vehicle, params, config);
    const engine::BuiltModel model = BuildModel(*vehicle, root, params, defaultModel);
    // Still returns the vehicle, so the caller can go on setting it up without a null test.
    if (model.Empty())
        return vehicle;
    vehicle->afterDeathFires = VehicleBuilder::AddFires(model, 0.6f);
    vehicle->onDeathExplosions = VehicleBuilder::AddExplosions(model, root, 0.7f);
    return vehicle;
}

void BuildHelicopter(engine::GameObject& root, const TemplateParams& params) {
    auto* helicopter = BuildAir<Helicopter>(root, params, kHelicopterConfig, "vehicles/Helicopter");
    helicopter->fallHeight = params.GetFloat("fallHeight", -2.f);
    // Each rotor is found by its exact name, so "Rotor" doesn't pick up "TailRotor". The main one
    // turns about Y and the tail one about X.
    for (HelicopterRotorSpec rotor : {HelicopterRotorSpec{"Rotor", {0.f, 1.f, 0.f}, 900.f},
                                      HelicopterRotorSpec{"TailRotor", {1.f, 0.f, 0.f}, 1400.f}}) {
        // Searches the whole hierarchy, as a rotor may hang under an anchor and not directly on
        // the root. Several objects of one name all get a spinner.
        for (Transform* t : FindAll(root.transform(), rotor.part)) {
            auto* spin = t->gameObject().AddComponent<HelicopterRotor>();
            spin->axis = rotor.axis;
            spin->speed = rotor.speed;
        }
    }
}

void BuildPath(engine::GameObject& root, const TemplateParams& params) {
    auto points = params.GetVec3List("points");
    if (points.size() < 2)
        engine::Log::Error("{0}.points: a path needs at least two points", params.Where());
    // A path closes into a loop unless the scene sets `closed` to false.
    root.AddComponent<engine::SmoothPath>(std::move(points), params.GetBool("closed", true));
}

} // namespace

// Scene entries refer to these names. The four vehicle names also have to match NamingTemplates
// and the branches in MissingConfigurations, which compare them as text.
void VehicleTemplates::Register(engine::Engine& engine) {
    engine.RegisterTemplate("Ship", BuildShip);
    engine.RegisterTemplate("Submarine", BuildSubmarine);
    // Wrapped in a lambda because BuildAir takes a configuration id and a model name on top of
    // what a template is given.
    engine.RegisterTemplate("Plane", [](engine::GameObject& root, const TemplateParams& params) {
        BuildAir<Plane>(root, params, kPlaneConfig, "vehicles/Plane");
    });
    engine.RegisterTemplate("Helicopter", BuildHelicopter);
    engine.RegisterTemplate("ShipPath", BuildPath);
    // Registered along with the vehicles, whose death refs name "ShipDebris".
    VehicleEffectTemplates::Register(engine);
}

// Tests one scene entry against the given config, not the one held by the service, and returns a
// line of text per id that isn't found. A template without a branch here yields an empty list.
std::vector<std::string> VehicleTemplates::MissingConfigurations(const std::string& templateName,
                                                                 const TemplateParams& params,
                                                                 const Configs::MainGameConfig& config) {
    std::vector<std::string> missing;
    const auto& pack = config.vehiclesPackConfig;
    // Takes the id the way a builder would: the scene's value, or else the fallback. A misspelt
    // "movement" is reported under its key, and an entry without one is still checked for
    // "Escort".
    const auto need = [&](const char* key, const char* fallback, const char* what, bool onlyWhenNamed,
                          auto&& exists) {
        // For turret setups an absent key is passed over, since the fallback matters only if the
        // model has mounts, and the model isn't loaded here.
        if (onlyWhenNamed && !params.Has(key))
            return;
        const std::string id = params.GetString(key, fallback);
        if (!exists(id))
            missing.push_back(params.Where() + ".params." + key + ": there is no " + what + " '" +
                              engine::Log::Escape(id) + "' in the configuration");
    };
    const auto vehicle = [&](const std::string& id) {
        // The same cast as in FindVehicleConfig, so the id of a destroyable object that isn't a
        // vehicle counts as missing here too.
        return dynamic_cast<const Configs::VehicleConfig*>(config.GetDestroyableObjectConfig(id)) != nullptr;
    };
    const auto movement = [&](const std::string& id) { return pack.GetShipMovementConfig(id) != nullptr; };
    if (templateName == "Ship") {
        need("config", kShipConfig, "vehicle configuration", false, vehicle);
        need("movement", kShipMovement, "ship movement", false, movement);
        // Passes true for `onlyWhenNamed`, as does the ship gun below; the other checks always
        // run.
        need("antiAir", kDefaultAntiAir, "anti-air gun setup", true,
             [&](const std::string& id) { return pack.GetAntiAirGunConfig(id) != nullptr; });
        need("shipGun", kDefaultShipGun, "ship gun setup", true,
             [&](const std::string& id) { return pack.GetShipToShipGunConfig(id) != nullptr; });
    } else if (templateName == "Submarine") {
        need("config", kSubmarineConfig, "vehicle configuration", false, vehicle);
        need("movement", kSubmarineMovement, "ship movement", false, movement);
        need("sinking", kDefaultSinking, "submarine sinking", false,
             [&](const std::string& id) { return pack.GetSubmarineSinkingConfig(id) != nullptr; });
    } else if (templateName == "Plane") {
        need("config", kPlaneConfig, "vehicle configuration", false, vehicle);
    } else if (templateName == "Helicopter") {
        need("config", kHelicopterConfig, "vehicle configuration", false, vehicle);
    }
    return missing;
}

// Checks a scene given as text, with `file` passed along for the entries. Problems from all
// matching entries are gathered in the order they are visited, so one bad entry doesn't hide the
// next.
std::vector<std::string>
VehicleTemplates::MissingConfigurationsInText(std::string_view text, const std::string& file,
                                              const Configs::MainGameConfig& config) {
    std::vector<std::string> missing;
    engine::SceneFiles::ForEachEntryText(text, file, NamingTemplates(),
                                         [&](const std::string& name, const TemplateParams& params) {
                                             for (auto& problem : MissingConfigurations(name, params, config))
                                                 missing.push_back(std::move(problem));
                                         });
    return missing;
}

// The same check over every scene SceneFiles lists, with the results in one list. It is empty when
// each id was found.
std::vector<std::string>
VehicleTemplates::MissingConfigurationsInScenes(const Configs::MainGameConfig& config) {
    std::vector<std::string> missing;
    for (const auto& scene : engine::SceneFiles::Names())
        engine::SceneFiles::ForEachEntry(scene, NamingTemplates(),
                                         [&](const std::string& name, const TemplateParams& params) {
                                             for (auto& problem : MissingConfigurations(name, params, config))
                                                 missing.push_back(std::move(problem));
                                         });
    return missing;
}

} // namespace GameplayCore
