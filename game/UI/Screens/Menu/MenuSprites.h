#pragma once
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace UI {

// Drawn where the configured lock icon is not among the loaded sprites.
inline constexpr const char* kLockedIconFallback = "icon/lock";

// The menu's configured sprites name art that may not be loaded in every build; the layout's own
// picture stays rather than an empty one.
inline void SetSpriteIfKnown(engine::ui::Image& image, const std::string& name, const std::string& fallback) {
    auto& registry = engine::ui::SpriteRegistry::Shared();
    if (!name.empty() && registry.Has(name))
        image.SetSprite(name);
    else if (!fallback.empty() && registry.Has(fallback))
        image.SetSprite(fallback);
}

} // namespace UI
