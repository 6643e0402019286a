/*
 * Keeps a registry of named sprites and the table that maps icon names to font codepoints. On
 * first use the shared registry fills itself with built-in shapes under "shape/" and one glyph
 * sprite under "icon/" for each font name and alias. Register adds or replaces entries, and Find
 * hands out pointers to sprites the registry owns. Replacing a sprite reuses its object, so
 * pointers given out earlier stay valid and show the new content.
 */
#include "engine/ui/Sprite.h"

#include <array>
#include <utility>

namespace engine::ui {
namespace {

// Font Awesome 4.7 codepoints (from the font's own style sheet), sorted by name.
constexpr std::pair<const char*, char32_t> kIcons[] = {
    {"anchor", 0xf13d},
    {"angle-double-up", 0xf102},
    {"angle-up", 0xf106},
    {"arrow-down", 0xf063},
    {"arrow-left", 0xf060},
    {"arrow-right", 0xf061},
    {"arrow-up", 0xf062},
    {"ban", 0xf05e},
    {"bar-chart", 0xf080},
    {"bars", 0xf0c9},
    {"battery-full", 0xf240},
    {"bell", 0xf0f3},
    {"bolt", 0xf0e7},
    {"bomb", 0xf1e2},
    {"bookmark", 0xf02e},
    {"bug", 0xf188},
    {"building", 0xf1ad},
    {"bullhorn", 0xf0a1},
    {"bullseye", 0xf140},
    {"calendar", 0xf073},
    {"calendar-check-o", 0xf274},
    {"car", 0xf1b9},
    {"caret-down", 0xf0d7},
    {"caret-up", 0xf0d8},
    {"certificate", 0xf0a3},
    {"check", 0xf00c},
    {"chevron-circle-up", 0xf139},
    {"chevron-down", 0xf078},
    {"chevron-left", 0xf053},
    {"chevron-right", 0xf054},
    {"chevron-up", 0xf077},
    {"circle", 0xf111},
    {"circle-o", 0xf10c},
    {"clock-o", 0xf017},
    {"cloud", 0xf0c2},
    {"cog", 0xf013},
    {"cogs", 0xf085},
    {"compass", 0xf14e},
    {"crosshairs", 0xf05b},
    {"cube", 0xf1b2},
    {"cubes", 0xf1b3},
    {"diamond", 0xf219},
    {"dot-circle-o", 0xf192},
    {"exclamation-triangle", 0xf071},
    {"eye", 0xf06e},
    {"eye-slash", 0xf070},
    {"fighter-jet", 0xf0fb},
    {"film", 0xf008},
    {"fire", 0xf06d},
    {"flag", 0xf024},
    {"flag-checkered", 0xf11e},
    {"flask", 0xf0c3},
    {"frown-o", 0xf119},
    {"gamepad", 0xf11b},
    {"gift", 0xf06b},
    {"globe", 0xf0ac},
    {"graduation-cap", 0xf19d},
    {"hand-pointer-o", 0xf25a},
    {"heart", 0xf004},
    {"home", 0xf015},
    {"hourglass", 0xf254},
    {"industry", 0xf275},
    {"info-circle", 0xf05a},
    {"key", 0xf084},
    {"leaf", 0xf06c},
    {"level-up", 0xf148},
    {"life-ring", 0xf1cd},
    {"location-arrow", 0xf124},
    {"lock", 0xf023},
    {"magnet", 0xf076},
    {"map", 0xf279},
    {"map-marker", 0xf041},
    {"minus", 0xf068},
    {"money", 0xf0d6},
    {"moon-o", 0xf186},
    {"music", 0xf001},
    {"paint-brush", 0xf1fc},
    {"paper-plane", 0xf1d8},
    {"pause", 0xf04c},
    {"percent", 0xf295},
    {"plane", 0xf072},
    {"play", 0xf04b},
    {"play-circle", 0xf144},
    {"plus", 0xf067},
    {"question-circle", 0xf059},
    {"refresh", 0xf021},
    {"road", 0xf018},
    {"rocket", 0xf135},
    {"search", 0xf002},
    {"shield", 0xf132},
    {"ship", 0xf21a},
    {"shopping-cart", 0xf07a},
    {"signal", 0xf012},
    {"sliders", 0xf1de},
    {"smile-o", 0xf118},
    {"snowflake-o", 0xf2dc},
    {"space-shuttle", 0xf197},
    {"square", 0xf0c8},
    {"square-o", 0xf096},
    {"star", 0xf005},
    {"star-half-o", 0xf123},
    {"star-o", 0xf006},
    {"stop", 0xf04d},
    {"sun-o", 0xf185},
    {"tachometer", 0xf0e4},
    {"tag", 0xf02b},
    {"thumbs-up", 0xf164},
    {"ticket", 0xf145},
    {"times", 0xf00d},
    {"tint", 0xf043},
    {"toggle-off", 0xf204},
    {"toggle-on", 0xf205},
    {"trash", 0xf1f8},
    {"tree", 0xf1bb},
    {"trophy", 0xf091},
    {"truck", 0xf0d1},
    {"unlock", 0xf09c},
    {"usd", 0xf155},
    {"user", 0xf007},
    {"user-secret", 0xf21b},
    {"users", 0xf0c0},
    {"video-camera", 0xf03d},
    {"volume-down", 0xf027},
    {"volume-off", 0xf026},
    {"volume-up", 0xf028},
    {"wrench", 0xf0ad},
};

// Short names the game's windows use for icons that the font names differently.
constexpr std::pair<const char*, const char*> kAliases[] = {
    {"close", "times"},     {"gear", "cog"},          {"volume", "volume-up"},
    {"mute", "volume-off"}, {"coin", "money"},        {"gem", "diamond"},
    {"cash", "money"},      {"target", "crosshairs"}, {"hand", "hand-pointer-o"},
};

// Follows one alias step only, so an alias must point to a font name and not to another alias. For
// other names the result points into `name` itself and is valid only as long as that string.
const char* Resolve(const std::string& name) {
    for (auto& [alias, target] : kAliases)
        if (name == alias)
            return target;
    return name.c_str();
}

} // namespace

// The names match the enumerators; a value outside the enum gives "?".
const char* ToString(SpriteShape shape) {
    switch (shape) {
    case SpriteShape::Rect:
        return "Rect";
    case SpriteShape::RoundedRect:
        return "RoundedRect";
    case SpriteShape::Circle:
        return "Circle";
    case SpriteShape::Ring:
        return "Ring";
    case SpriteShape::Triangle:
        return "Triangle";
    case SpriteShape::Diamond:
        return "Diamond";
    case SpriteShape::Arrow:
        return "Arrow";
    case SpriteShape::SaturationValue:
        return "SaturationValue";
    case SpriteShape::Hue:
        return "Hue";
    case SpriteShape::DiamondRing:
        return "DiamondRing";
    }
    return "?";
}

// Takes a font name or an alias, without the "icon/" prefix, and compares it exactly, case
// included. "gear" resolves to "cog" and gives 0xf013.
std::optional<char32_t> IconFont::Codepoint(const std::string& iconName) {
    // Copied into a string, which makes the comparison below one of text and not of pointers.
    const std::string resolved = Resolve(iconName);
    // A linear scan, so a lookup doesn't depend on the table being sorted.
    for (auto& [name, cp] : kIcons)
        if (resolved == name)
            return cp;
    // An unknown name is reported as an empty optional; callers must test it unless they know the
    // name is in the tables.
    return std::nullopt;
}

// Font names come first, then the aliases. The registry's constructor relies on each returned name
// having a codepoint.
std::vector<std::string> IconFont::IconNames() {
    std::vector<std::string> names;
    for (auto& [name, cp] : kIcons)
        names.emplace_back(name);
    for (auto& [alias, target] : kAliases)
        names.emplace_back(alias);
    return names;
}

SpriteRegistry& SpriteRegistry::Shared() {
    // Built on the first call and kept until the program ends, so the built-in sprites are there
    // before a caller can look one up.
    static SpriteRegistry registry;
    return registry;
}

SpriteRegistry::SpriteRegistry() {
    // Fills in a shape sprite and registers it; radius and border stay zero unless given.
    auto shape = [this](const char* name, SpriteShape s, Vec2 size, float radius = 0.f,
                        Vec4 border = Vec4(0.f)) {
        Sprite sprite;
        sprite.name = name;
        sprite.kind = SpriteKind::Shape;
        sprite.shape = s;
        sprite.size = size;
        sprite.radius = radius;
        sprite.border = border;
        Register(std::move(sprite));
    };
    shape("shape/rect", SpriteShape::Rect, {32.f, 32.f});
    // The border equals the corner radius of 16, which leaves a middle of 32 by 32 out of 64 by
    // 64.
    shape("shape/rounded", SpriteShape::RoundedRect, {64.f, 64.f}, 16.f, Vec4(16.f));
    shape("shape/circle", SpriteShape::Circle, {64.f, 64.f});
    shape("shape/ring", SpriteShape::Ring, {64.f, 64.f}, 6.f);
    shape("shape/triangle", SpriteShape::Triangle, {64.f, 64.f});
    shape("shape/diamond", SpriteShape::Diamond, {64.f, 64.f});
    shape("shape/arrow", SpriteShape::Arrow, {64.f, 64.f});
    shape("shape/saturation-value", SpriteShape::SaturationValue, {256.f, 256.f});
    shape("shape/hue", SpriteShape::Hue, {32.f, 256.f});
    shape("shape/diamond-ring", SpriteShape::DiamondRing, {64.f, 64.f}, 6.f);
    // Aliases get sprites of their own: "icon/close" and "icon/times" are two entries with the
    // same codepoint, and replacing one leaves the other as it was.
    for (const std::string& icon : IconFont::IconNames()) {
        Sprite sprite;
        sprite.name = "icon/" + icon;
        sprite.kind = SpriteKind::Glyph;
        sprite.size = {64.f, 64.f};
        // Dereferenced without a test because the name comes from the same tables. A new alias
        // whose target is missing from kIcons would make this undefined behaviour.
        sprite.codepoint = *IconFont::Codepoint(icon);
        sprite.font = IconFont::kFontName;
        Register(std::move(sprite));
    }
}

// The name is the key: registering a second sprite under a used name overwrites the first. The
// returned pointer belongs to the registry and must not be deleted.
const Sprite* SpriteRegistry::Register(Sprite sprite) {
    auto it = _sprites.find(sprite.name);
    if (it != _sprites.end()) {
        *it->second = std::move(sprite);
        // The content was assigned into the existing object, so its address is the one callers
        // already hold.
        return it->second.get();
    }
    // Copied before the move below, which leaves sprite.name unspecified.
    const std::string name = sprite.name;
    auto owned = std::make_unique<Sprite>(std::move(sprite));
    // Taken before ownership passes to the container. The sprite lives on the heap, so its address
    // doesn't change as the container grows.
    const Sprite* raw = owned.get();
    _sprites.emplace(name, std::move(owned));
    return raw;
}

// Gives null for an unknown name. Names need their full prefix, such as "shape/rect" or
// "icon/cog".
const Sprite* SpriteRegistry::Find(const std::string& name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : it->second.get();
}

// Lists built-in and later registered sprites alike, as copies, in the container's own order.
std::vector<std::string> SpriteRegistry::Names() const {
    std::vector<std::string> names;
    for (auto& [name, sprite] : _sprites)
        names.push_back(name);
    return names;
}

} // namespace engine::ui
