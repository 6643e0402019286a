#pragma once

namespace engine {
class Engine;
}

namespace GameplayCore {

// The battle's scene templates: the level manager, the target root, the sea, soldiers and buildings.
void RegisterLevelTemplates(engine::Engine& engine);

} // namespace GameplayCore
