/*
 * Ties a module to the vehicle that owns it and looks up the level manager once, at construction.
 */
#include "GameplayCore/Vehicles/VehicleModule.h"

#include "GameplayCore/Level/LevelManager.h"
#include "GameplayCore/Vehicles/Vehicle.h"
#include "engine/core/Engine.h"

namespace GameplayCore {

VehicleModule::VehicleModule(Vehicle& owner) : vehicle(&owner) {
    levelManager = owner.engine().FindObjectOfType<LevelManager>();
}

} // namespace GameplayCore
