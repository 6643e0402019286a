/*
 * Assembles the modules that make a vehicle a ship. Health and waves are registered for every
 * ship, gun modules only where a turret is active, and the death and movement modules as optional
 * ones. The base class's steps run first in Init and RegisterModules.
 */
#include "GameplayCore/Vehicles/Ships/Ship.h"

#include "Configs/VehicleConfig.h"
#include "GameplayCore/Vehicles/Deaths/ShipDeathAllAtOnce.h"
#include "GameplayCore/Vehicles/Deaths/ShipDeathDefault.h"
#include "GameplayCore/Vehicles/Guns/ShipGunRefs.h"
#include "GameplayCore/Vehicles/Guns/ShipToAirGun.h"
#include "GameplayCore/Vehicles/Guns/ShipToShipGun.h"
#include "GameplayCore/Vehicles/Ships/ShipMovement.h"
#include "GameplayCore/Vehicles/Ships/ShipWavesSimulation.h"
#include "GameplayCore/Vehicles/VehicleHP.h"
#include "engine/core/GameObject.h"

namespace GameplayCore {

void Ship::Init() {
    Vehicle::Init();
    SetMeshRenderers(CollectMeshRenderers());
}

void Ship::RegisterModules() {
    Vehicle::RegisterModules();
    allModules->RegisterSingle(std::make_unique<VehicleHP>(*this));
    allModules->RegisterSingle(std::make_unique<ShipWavesSimulation>(*this));
    // A list whose entries are all inactive or empty counts as no guns, so the ship gets no module
    // for that kind.
    if (auto* refs = gameObject().GetComponentInChildren<ShipAntiAirGunRefs>(true);
        refs && !refs->ActiveGuns().empty())
        allModules->RegisterSingle(std::make_unique<ShipToAirGun>(*this));
    if (auto* refs = gameObject().GetComponentInChildren<ShipToShipGunRefs>(true);
        refs && !refs->ActiveGuns().empty())
        allModules->RegisterSingle(std::make_unique<ShipToShipGun>(*this));
}

void Ship::InitOptionalModules() {
    allModules->RegisterSingle(std::make_unique<ShipDeathDefault>(*this));
    allModules->RegisterSingle(std::make_unique<ShipDeathAllAtOnce>(*this));
    allModules->RegisterSingle(std::make_unique<ShipMovement>(*this));
    // Comes after the registrations, so the modules a ship names are already there.
    InitNamedOptionalModules();
}

// Null when the vehicle has no configuration or one of another type, so callers must check.
const Configs::ShipConfig* Ship::GetShipConfig() const {
    return dynamic_cast<const Configs::ShipConfig*>(Config());
}

} // namespace GameplayCore
