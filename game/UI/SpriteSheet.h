#pragma once
#include "engine/json/Fields.h"
#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UI {

// The game's own pictures, named as the configuration and the layouts name them ("icons/cash",
// "ui/lock", "ranks/rank_03"), drawn from content/sprites.json: each is a glyph of the icon font or one
// of the renderer's shapes at a natural size.
struct SpriteSheetEntry {
    std::string name;
    // Exactly one of the two: an icon-font name ("money") or a shape ("RoundedRect", "Ring", ...).
    std::optional<std::string> glyph;
    std::optional<std::string> shape;
    std::optional<engine::Vec2> size;
    // Rounded rectangles: the corner radius; rings: the line width (pixels).
    std::optional<float> radius;
};

template <class V> void Visit(V& v, SpriteSheetEntry& r) {
    v("name", r.name);
    v("glyph", r.glyph, engine::json::Optional);
    v("shape", r.shape, engine::json::Optional);
    v("size", r.size, engine::json::Optional);
    v("radius", r.radius, engine::json::Optional);
}

struct SpriteSheetFile {
    std::vector<SpriteSheetEntry> sprites;
};

template <class V> void Visit(V& v, SpriteSheetFile& r) {
    v("sprites", r.sprites);
}

class SpriteSheet {
public:
    static constexpr const char* kFileName = "sprites.json";

    // Reads the text and, only when every entry is sound, registers the sprites in the shared registry.
    // Returns the problems ("sprites[3].glyph: there is no icon named 'monye'"); empty means loaded.
    static std::vector<std::string> LoadText(std::string_view text);
    // The file from the content folder; a missing file is a problem too.
    static std::vector<std::string> LoadContent();
};

} // namespace UI
