#pragma once

namespace engine {
class GameObject;
}

namespace Helpers {

// Models are files (content/models); the one shape still made in code is the menu's sea, whose size and
// texture repeat come from the scene.
struct ProceduralModels {
    // A sea plane of `size` metres whose texture the renderer scrolls.
    static void BuildSea(engine::GameObject& root, float size);
};

} // namespace Helpers
