/*
 * Turns the JSON sprite list into sprites in the shared registry. LoadContent fetches the text and
 * LoadText parses it, checks each entry and gathers the problems as messages that name the entry's
 * index. The finished sprites wait in a local list, and registration comes last, after the whole
 * sheet has passed.
 */
#include "UI/SpriteSheet.h"

#include "engine/json/Reader.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Sprite.h"

#include <set>

namespace UI {
namespace sprite_sheet {

constexpr float kDefaultSize = 128.f;

// Matches the exact spelling that ToString gives, capitals included. A shape missing from this
// list cannot be named in the sheet, so a new one has to be added here.
std::optional<engine::ui::SpriteShape> ShapeNamed(const std::string& name) {
    using engine::ui::SpriteShape;
    for (SpriteShape shape :
         {SpriteShape::Rect, SpriteShape::RoundedRect, SpriteShape::Circle, SpriteShape::Ring,
          SpriteShape::Triangle, SpriteShape::Diamond, SpriteShape::Arrow, SpriteShape::DiamondRing})
        if (name == engine::ui::ToString(shape))
            return shape;
    return std::nullopt;
}

} // namespace sprite_sheet

std::vector<std::string> SpriteSheet::LoadText(std::string_view text) {
    using namespace sprite_sheet;
    std::vector<std::string> problems;
    SpriteSheetFile file;
    const engine::json::ReadResult read = engine::json::FromJson(text, file, engine::json::ReadMode::Strict);
    // A failed read may leave the file half filled, so its entries are not checked and only the
    // reader's errors are returned.
    if (!read.Ok()) {
        for (const auto& error : read.errors)
            problems.push_back(error.ToString());
        return problems;
    }

    std::vector<engine::ui::Sprite> sprites;
    // Holds each non-empty name met so far, also from entries with other faults, so a repeat is
    // reported either way.
    std::set<std::string> names;
    for (std::size_t i = 0; i < file.sprites.size(); ++i) {
        const SpriteSheetEntry& entry = file.sprites[i];
        const std::string at = "sprites[" + std::to_string(i) + "]";
        // The checks below do not stop at the first fault, so one entry can add several messages.
        // It is sound only if the count is still the same at the end.
        const std::size_t before = problems.size();
        if (entry.name.empty())
            problems.push_back(at + ".name: a sprite needs a name");
        else if (!names.insert(entry.name).second)
            problems.push_back(at + ".name: '" + entry.name + "' is named twice");
        // Equal means both are given or both are missing; either way the entry is refused.
        if (entry.glyph.has_value() == entry.shape.has_value())
            problems.push_back(at + ": give either a glyph or a shape");
        engine::ui::Sprite sprite;
        sprite.name = entry.name;
        // An entry without a size becomes 128 by 128.
        sprite.size = entry.size.value_or(engine::Vec2(kDefaultSize));
        if (sprite.size.x <= 0.f || sprite.size.y <= 0.f)
            problems.push_back(at + ".size: both sides must be positive");
        sprite.radius = entry.radius.value_or(0.f);
        if (sprite.radius < 0.f)
            problems.push_back(at + ".radius: must not be negative");
        if (entry.glyph) {
            const auto codepoint = engine::ui::IconFont::Codepoint(*entry.glyph);
            if (!codepoint)
                problems.push_back(at + ".glyph: there is no icon named '" + *entry.glyph + "'");
            sprite.kind = engine::ui::SpriteKind::Glyph;
            // The 0 for an unknown icon only lets the checks run on. The problem added above keeps
            // this sprite out of the list, and the Rect fallback for an unknown shape works the
            // same way.
            sprite.codepoint = codepoint.value_or(0);
            sprite.font = engine::ui::IconFont::kFontName;
        } else if (entry.shape) {
            const auto shape = ShapeNamed(*entry.shape);
            if (!shape)
                problems.push_back(at + ".shape: there is no shape named '" + *entry.shape +
                                   "' (Rect, RoundedRect, Circle, Ring, Triangle, Diamond, Arrow)");
            sprite.kind = engine::ui::SpriteKind::Shape;
            sprite.shape = shape.value_or(engine::ui::SpriteShape::Rect);
            // A rounded plate stretches without bending its corners.
            if (sprite.shape == engine::ui::SpriteShape::RoundedRect)
                sprite.border = engine::Vec4(sprite.radius);
        }
        if (problems.size() == before)
            sprites.push_back(std::move(sprite));
    }
    // All or nothing: a fault in sprites[3] also keeps sprites[0] to sprites[2] out of the
    // registry, which stays as it was.
    if (!problems.empty())
        return problems;
    auto& registry = engine::ui::SpriteRegistry::Shared();
    for (engine::ui::Sprite& sprite : sprites)
        registry.Register(std::move(sprite));
    return problems;
}

// A file that cannot be read comes back as a single problem, so a caller tests for an empty list
// here just as with LoadText.
std::vector<std::string> SpriteSheet::LoadContent() {
    const auto text = engine::Resources::LoadText(kFileName);
    if (!text)
        return {std::string("the file is missing or unreadable")};
    return LoadText(*text);
}

} // namespace UI
