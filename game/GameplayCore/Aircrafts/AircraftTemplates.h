#pragma once

namespace engine {
class Engine;
}

namespace GameplayCore {

// The flyable aircraft ("DropDroneAircraft", "BayraktarAircraft", "ApacheAircraft"), their cockpit
// screens ("DropDroneScreen", "BayraktarScreen", "ApacheScreen") with the pictures they name, and the
// ammunition with its effects.
void RegisterAircraftTemplates(engine::Engine& engine);

} // namespace GameplayCore
