/*
 * Looks up the level manager once, at construction; a module built before one exists keeps null,
 * and IsLevel stays false for it.
 */
#include "GameplayCore/Aircrafts/AircraftModule.h"

#include "GameplayCore/Level/LevelManager.h"
#include "engine/core/Engine.h"

namespace GameplayCore {

AircraftModule::AircraftModule(Aircraft* aircraft_)
    : aircraft(aircraft_), levelManager(engine::Engine::Current().FindObjectOfType<LevelManager>()) {}

bool AircraftModule::IsLevel() const {
    return levelManager && levelManager->IsLevel();
}

} // namespace GameplayCore
