#pragma once

namespace engine {
class Engine;
}

namespace Menu {

// The menu scene's templates: "MenuManager" (the director with the aircraft holder, the orbiting
// aircraft camera, the base camera and the engine sound), "SeaEnvironment" (main camera, sun, sea) and
// "HomeBase" (the island the base units stand on), "BaseUnit" and the hovering aircraft models.
void RegisterMenuTemplates(engine::Engine& engine);

} // namespace Menu
