/*
 * Builds tweens whose getter reads a material value and whose setter writes it back, with the
 * material as the tween's target. Overloads taking a renderer work on the material from its
 * material() call and link the tween to that renderer. Overloads taking a shared_ptr capture it in
 * the lambdas instead.
 */
#include "engine/render/MaterialTweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// By name, so a property the tween creates carries its name for the renderer and the debug dump.
Tween FloatOf(Material* m, std::shared_ptr<Material> keep, std::string_view property, float end,
              float duration) {
    // The name is copied into each lambda because the string_view's characters may be gone by the
    // time the tween runs.
    return Tweens::To([m, keep, name = std::string(property)] { return m->GetFloat(name); },
                      [m, keep, name = std::string(property)](float v) { m->SetFloat(name, v); }, end,
                      duration)
        .SetTarget(m);
}

Tween MainColorOf(Material* m, std::shared_ptr<Material> keep, Color end, float duration) {
    return Tweens::To([m, keep] { return Vec4(m->color); },
                      [m, keep](Vec4 c) {
                          m->color = c;
                          // The colour is a public field, so writing it leaves the version alone;
                          // without this call a renderer comparing versions would miss the change.
                          m->MarkChanged();
                      },
                      end, duration)
        .SetTarget(m);
}

} // namespace

Tween MaterialTweens::Float(MeshRenderer& renderer, std::string_view property, float end, float duration) {
    return FloatOf(&renderer.material(), nullptr, property, end, duration).SetLink(renderer);
}

Tween MaterialTweens::ColorTo(MeshRenderer& renderer, Color end, float duration) {
    return MainColorOf(&renderer.material(), nullptr, end, duration).SetLink(renderer);
}

Tween MaterialTweens::Float(std::shared_ptr<Material> material, std::string_view property, float end,
                            float duration) {
    if (!material)
        return {};
    // The raw pointer is taken first because the order in which arguments are initialised is
    // unspecified, and the move could empty `material` before get() ran.
    Material* m = material.get();
    return FloatOf(m, std::move(material), property, end, duration);
}

Tween MaterialTweens::ColorTo(std::shared_ptr<Material> material, Color end, float duration) {
    if (!material)
        return {};
    Material* m = material.get();
    return MainColorOf(m, std::move(material), end, duration);
}

Tween MaterialTweens::ColorTo(std::shared_ptr<Material> material, std::string_view property, Color end,
                              float duration) {
    if (!material)
        return {};
    Material* m = material.get();
    return Tweens::To([m, material, name = std::string(property)] { return Vec4(m->GetColor(name)); },
                      [m, material, name = std::string(property)](Vec4 c) { m->SetColor(name, c); }, end,
                      duration)
        .SetTarget(m);
}

} // namespace engine
