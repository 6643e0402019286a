#pragma once
#include "engine/math/Bounds.h"

namespace engine {
class GameObject;
}

namespace Helpers {

// Models are files (content/models); the one shape still made in code is the menu's sea, whose size and
// texture repeat come from the scene.
struct ProceduralModels {
    // A sea plane of `size` metres whose texture the renderer scrolls, with a water collider under it on the
    // "Water" layer: aim rays, mines and splashes meet the sea at the water line (y 0, the collider's top),
    // and the collider's box is the sea's extent, the bound of the flight area (SeaBounds).
    static void BuildSea(engine::GameObject& root, float size);
    // The world box of a sea built above (its collider); an empty box at the origin for anything else.
    static engine::Bounds SeaBounds(const engine::GameObject& sea);
    // How deep the water collider reaches below the surface: enough that nothing fast skips it.
    static constexpr float kSeaDepth = 2.f;
};

} // namespace Helpers
