#pragma once

namespace engine {
class Engine;
}
namespace Infrastructure {
class SceneCatalog;
}

namespace Menu {

// The menu scene's templates: "MenuManager" (the director with the aircraft holder, the orbiting
// aircraft camera, the base camera and the engine sound), "SeaEnvironment" (main camera, sun, sea) and
// "HomeBase" (the island with its base buildings), plus the hovering aircraft models.
void RegisterMenuTemplates(Infrastructure::SceneCatalog& catalog, engine::Engine& engine);

} // namespace Menu
