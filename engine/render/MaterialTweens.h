#pragma once
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Named tweens of material properties (a hull's "_BlendAmount" towards its burnt look, a base unit's
// "_ColorThreshold" as gems go in). Each is tied to the material it changes, so Tweens::Kill(&material)
// stops that material's tweens.
struct MaterialTweens {
    // On the renderer's own copy of its first material (other renderers sharing the material keep
    // theirs); ends quietly when the renderer goes.
    static Tween Float(MeshRenderer& renderer, std::string_view property, float end, float duration);
    static Tween ColorTo(MeshRenderer& renderer, Color end, float duration);
    // On a material held by the tween until it ends.
    static Tween Float(std::shared_ptr<Material> material, std::string_view property, float end,
                       float duration);
    static Tween ColorTo(std::shared_ptr<Material> material, Color end, float duration);
    // A named colour property rather than the main colour.
    static Tween ColorTo(std::shared_ptr<Material> material, std::string_view property, Color end,
                         float duration);
};

} // namespace engine
