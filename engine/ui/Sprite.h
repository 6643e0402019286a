#pragma once
#include "engine/math/Math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

// What a sprite is drawn from. The game ships no art files: pictures are icon-font glyphs or simple
// shapes the renderer draws itself.
enum class SpriteKind { Shape, Glyph };

// SaturationValue and Hue are the colour picker's gradients: the first shows the image's colour (a pure
// hue) from white (left) to full (right) and from black (bottom) to bright (top); the second runs
// through every hue along its longer side, red first.
// DiamondRing is the diamond's outline (its width in `radius`, as for Ring).
enum class SpriteShape {
    Rect,
    RoundedRect,
    Circle,
    Ring,
    Triangle,
    Diamond,
    Arrow,
    SaturationValue,
    Hue,
    DiamondRing
};

const char* ToString(SpriteShape shape);

// A named picture. Its size is the natural size in pixels (what SetNativeSize gives an image).
struct Sprite {
    std::string name;
    SpriteKind kind = SpriteKind::Shape;
    Vec2 size{64.f, 64.f};
    // Shapes.
    SpriteShape shape = SpriteShape::Rect;
    // Rounded rectangles: corner radius in pixels; rings: line width in pixels.
    float radius = 0.f;
    // Nine-slice borders in pixels (left, bottom, right, top), for sliced images.
    Vec4 border{0.f};
    // Glyphs: the codepoint in `font` (a font name of the FontRegistry, for example "FontAwesome").
    char32_t codepoint = 0;
    std::string font;
};

// Codepoints of the icon font (Font Awesome 4.7, packaged by Debian as fonts-font-awesome) by icon
// name, without the "fa-" prefix: "plane", "rocket", "bomb", "shield" ...
class IconFont {
public:
    static constexpr const char* kFontName = "FontAwesome";
    static std::optional<char32_t> Codepoint(const std::string& iconName);
    static std::vector<std::string> IconNames();
};

// Sprites by name. Built in: one sprite per icon of IconFont, named "icon/<name>" ("icon/plane"),
// and the shapes "shape/rect", "shape/rounded", "shape/circle", "shape/ring", "shape/triangle",
// "shape/diamond", "shape/arrow", "shape/saturation-value" and "shape/hue". The game adds its own under
// its own names.
class SpriteRegistry {
public:
    // The process-wide registry: sprites are immutable assets shared by every engine.
    static SpriteRegistry& Shared();

    SpriteRegistry();
    // Adds or replaces a sprite; pointers to a replaced sprite stay valid with the new values.
    const Sprite* Register(Sprite sprite);
    const Sprite* Find(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::unique_ptr<Sprite>> _sprites;
};

} // namespace engine::ui
