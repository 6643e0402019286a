/*
 * Assembles a submarine from modules on top of the common vehicle set-up: health and death are
 * registered before the shared initialisation pass, path sailing and diving after it.
 */
#include "GameplayCore/Vehicles/Ships/Submarine.h"

#include "GameplayCore/Vehicles/Deaths/ShipDeathDefault.h"
#include "GameplayCore/Vehicles/Ships/ShipMovement.h"
#include "GameplayCore/Vehicles/Ships/SubmarineHp.h"
#include "GameplayCore/Vehicles/Ships/SubmarineSinking.h"

namespace GameplayCore {

void Submarine::Init() {
    Vehicle::Init();
    SetMeshRenderers(CollectMeshRenderers());
}

void Submarine::RegisterModules() {
    Vehicle::RegisterModules();
    allModules->RegisterSingle(std::make_unique<SubmarineHp>(*this));
    allModules->RegisterSingle(std::make_unique<ShipDeathDefault>(*this));
}

// Both modules must be registered before the last call, which searches the registered ones for the
// types in optionalModules.
void Submarine::InitOptionalModules() {
    allModules->RegisterSingle(std::make_unique<ShipMovement>(*this));
    allModules->RegisterSingle(std::make_unique<SubmarineSinking>(*this));
    InitNamedOptionalModules();
}

} // namespace GameplayCore
