#pragma once

namespace Infrastructure {
class SceneCatalog;
}

namespace GameplayCore {

// The battle's scene templates: the level manager, the target root, the sea, soldiers and buildings.
void RegisterLevelTemplates(Infrastructure::SceneCatalog& catalog);

} // namespace GameplayCore
