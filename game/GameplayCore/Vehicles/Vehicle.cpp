/*
 * Holds what vehicles share: start-up, the module list and the way damage reaches health. Init
 * links the body parts to the vehicle, then builds the modules in a fixed order with hooks for
 * subclasses. Damage passes the guards in TakeDamage and goes on to the registered VehicleHP,
 * whose subclass may still refuse it.
 */
#include "GameplayCore/Vehicles/Vehicle.h"

#include "Configs/VehicleConfig.h"
#include "GameplayCore/Level/LevelManager.h"
#include "GameplayCore/Vehicles/VehicleBodyPart.h"
#include "GameplayCore/Vehicles/VehicleHP.h"
#include "GameplayCore/Vehicles/VehicleTutorArrow.h"
#include "GameplayCore/Vehicles/VehicleUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace GameplayCore {

void Vehicle::Init() {
    DestroyableObject::Init();
    levelManager = engine().FindObjectOfType<LevelManager>();
    _vehicleBodyParts = gameObject().GetComponentsInChildren<VehicleBodyPart>();
    for (VehicleBodyPart* part : _vehicleBodyParts)
        part->SetVehicle(this);
    InitModules();
}

// Modules added by RegisterModules are there for the common initialisation pass; those added in
// InitOptionalModules come after it and are started by type through InitNamedOptionalModules.
void Vehicle::InitModules() {
    allModules = std::make_unique<Infrastructure::AllModules<VehicleModule>>();
    RegisterModules();
    allModules->InitializeModules();
    InitOptionalModules();
}

void Vehicle::RegisterModules() {
    allModules->RegisterSingle(std::make_unique<VehicleUI>(*this));
    allModules->RegisterSingle(std::make_unique<VehicleTutorArrow>(*this));
}

void Vehicle::InitNamedOptionalModules() {
    for (VehicleModuleType wanted : optionalModules) {
        VehicleModule* match = nullptr;
        for (VehicleModule* module : allModules->Modules()) {
            if (module->GetVehicleModuleType() == wanted) {
                match = module;
                break;
            }
        }
        if (!match) {
            engine::Log::Warning("There is no module {0} for {1}", engine::json::EnumName(wanted),
                                 gameObject().name);
            continue;
        }
        // A type listed twice starts the same module twice, as the search stops at the first
        // match.
        match->Init();
    }
}

void Vehicle::TakeDamage(float amount) {
    if (WasDestroyed() || !levelManager || !levelManager->IsLevel() || !allModules)
        return;
    VehicleHP* hp = nullptr;
    if (!allModules->Single<VehicleHP>(hp))
        return;
    // Replaced by the exact health left: with 40 remaining, -1 becomes 40. SubmarineHp can still
    // ignore the hit under water.
    if (amount == -1.f)
        amount = hp->CurrHp();
    hp->TakeDamage(amount);
}

void Vehicle::Die() {
    MakeDestroyed();
}

float Vehicle::GetInitHp() const {
    const auto* config = VehicleConfig();
    return config ? config->hp : 0.f;
}

// Null when the configuration is absent or of another type; GetInitHp then answers 0.
const Configs::VehicleConfig* Vehicle::VehicleConfig() const {
    return dynamic_cast<const Configs::VehicleConfig*>(Config());
}

void Vehicle::SetMeshRenderers(const std::vector<engine::MeshRenderer*>& renderers) {
    _meshRenderers.assign(renderers.begin(), renderers.end());
}

std::vector<engine::MeshRenderer*> Vehicle::CollectMeshRenderers() const {
    return gameObject().GetComponentsInChildren<engine::MeshRenderer>();
}

} // namespace GameplayCore
