#include "GameplayCore/Vehicles/Guns/AircraftTarget.h"

#include "GameplayCore/Aircrafts/Aircraft.h"
#include "engine/core/Engine.h"

namespace GameplayCore {

Aircraft* AircraftTarget::Find(engine::Engine& engine) {
    return engine.FindObjectOfType<Aircraft>();
}

engine::Vec3 AircraftTarget::BodyPosition(const Aircraft& aircraft) {
    return aircraft.Body() ? aircraft.Body()->Position() : aircraft.transform().Position();
}

float AircraftTarget::IdleOrbitDistance(const Aircraft&, float) {
    return 0.f;
}

void AircraftTarget::TakeDamage(Aircraft& aircraft, float amount) {
    aircraft.TakeDamage(amount);
}

} // namespace GameplayCore
