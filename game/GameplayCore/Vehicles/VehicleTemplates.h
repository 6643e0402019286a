#pragma once

namespace engine {
class Engine;
}

namespace GameplayCore {

// The level templates of vehicles, placed by scene files with their values:
//   "Ship"       model, config, team, mandatory, optionalModules, path (a "ShipPath" object), movement,
//                acceleration, deacceleration, antiAir, antiAirGuns (flags per mount), shipGun, shipGuns
//   "Submarine"  model, config, team, mandatory, optionalModules, path, movement, sinking
//   "Plane"      model, config, team, mandatory
//   "Helicopter" model, config, team, mandatory (hovers where it is placed, rotors turning)
//   "ShipPath"   points (in the object's space), closed
// and the effects and rounds they spawn.
struct VehicleTemplates {
    static void Register(engine::Engine& engine);
};

} // namespace GameplayCore
