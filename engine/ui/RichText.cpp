/*
 * Turns text with inline tags for colour, size, bold and italic into a flat list of runs, each
 * carrying its whole style. A scanner offers every bracketed body to a handler, which either takes
 * it as a tag, so it leaves the output, or refuses it, so its characters stay as text. The handler
 * keeps two stacks in step, the open tag kinds and the resulting styles, with the base style
 * always at the bottom of the second. Stripping runs the same parse, so it removes exactly the
 * tags that styling would recognise.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace engine::ui {
namespace {

struct NamedColor {
    const char* name;
    unsigned rgba;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
};

// Red sits in the top byte and alpha in the lowest: 0xffa500ff gives 1, 0.647, 0, 1.
Color FromRgba(unsigned v) {
    return Color(static_cast<float>((v >> 24) & 0xff) / 255.f, static_cast<float>((v >> 16) & 0xff) / 255.f,
                 static_cast<float>((v >> 8) & 0xff) / 255.f, static_cast<float>(v & 0xff) / 255.f);
}

// Removes one pair of matching quotes; the length test keeps a lone quote from matching itself.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> ParseNumber(std::string_view v) {
    float out = 0.f;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The number must use up the whole value, so "12px" is refused; from_chars also reads "inf"
    // and "nan", which the finite test turns away.
    if (ec != std::errc() || ptr != v.data() + v.size() || !std::isfinite(out) || out <= 0.f)
        return std::nullopt;
    return out;
}

struct Style {
    Color color;
    float size;
    bool bold;
    bool italic;
};

enum class TagKind { None, Color, Size, Bold, Italic };

// Walks the text and hands out either plain characters or recognised tags with their effect.
template <class OnText, class OnTag>
void Scan(std::string_view text, std::vector<TagKind>& open, OnText onText, OnTag onTag) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const std::string_view body = text.substr(i + 1, close - i - 1);
                if (onTag(body, open)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // A refused '<' is passed on alone and the scan resumes right after it, so in "<<b>" the
        // body "<b" fails but the second '<' still opens a bold tag.
        onText(text[i]);
        ++i;
    }
}

} // namespace

bool ParseHtmlColor(std::string_view text, Color& out) {
    text = Unquote(text);
    if (text.empty())
        return false;
    if (text.front() == '#') {
        std::string_view hex = text.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8)
            return false;
        // The digits are checked here because the result of from_chars below is not; `out` is left
        // untouched on every failure.
        if (!std::all_of(hex.begin(), hex.end(),
                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return false;
        std::string full;
        // Short forms double each digit, and a missing alpha becomes opaque: "#f80" becomes
        // "ff8800", then "ff8800ff".
        if (hex.size() <= 4) {
            for (char c : hex) {
                full.push_back(c);
                full.push_back(c);
            }
        } else {
            full = std::string(hex);
        }
        if (full.size() == 6)
            full += "ff";
        unsigned v = 0;
        std::from_chars(full.data(), full.data() + full.size(), v, 16);
        out = FromRgba(v);
        return true;
    }
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    for (auto& n : kNamedColors) {
        if (lower == n.name) {
            out = FromRgba(n.rgba);
            return true;
        }
    }
    return false;
}

std::string ToHtmlColor(Color color) {
    // Clamps before scaling, so each channel fits two hex digits: 0.5 becomes 127.5, rounds to 128
    // and prints as 80.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(Clamp01(v) * 255.f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a));
    return buf;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, float baseSize, bool bold,
                                   bool italic) {
    std::vector<TextRun> runs;
    std::vector<Style> styles{{baseColor, baseSize, bold, italic}};
    std::vector<TagKind> open;
    std::string current;
    // Must run before the style stack changes, since it stamps the pending text with the top
    // style. Empty text makes no run, so "<b></b>" yields nothing.
    auto flush = [&] {
        if (current.empty())
            return;
        const Style& s = styles.back();
        runs.push_back({current, s.color, s.size, s.bold, s.italic});
        current.clear();
    };
    auto onTag = [&](std::string_view body, std::vector<TagKind>& stack) {
        Style next = styles.back();
        TagKind kind = TagKind::None;
        if (!body.empty() && body.front() == '/') {
            const std::string_view name = body.substr(1);
            TagKind closing = name == "color"  ? TagKind::Color
                              : name == "size" ? TagKind::Size
                              : name == "b"    ? TagKind::Bold
                              : name == "i"    ? TagKind::Italic
                                               : TagKind::None;
            // Only the innermost open tag can be closed: in "<b><i>x</b>" the "</b>" stays as
            // text.
            if (closing == TagKind::None || stack.empty() || stack.back() != closing)
                return false;
            flush();
            stack.pop_back();
            styles.pop_back();
            return true;
        }
        if (body == "b") {
            kind = TagKind::Bold;
            next.bold = true;
        } else if (body == "i") {
            kind = TagKind::Italic;
            next.italic = true;
        } else if (body.starts_with("color=")) {
            Color c;
            if (!ParseHtmlColor(body.substr(6), c))
                return false;
            kind = TagKind::Color;
            // Alpha is scaled by the base colour's, not the enclosing tag's, so fading the base
            // fades tagged text too and nested colours do not compound.
            next.color = Color(c.r, c.g, c.b, c.a * baseColor.a);
        } else if (body.starts_with("size=")) {
            auto size = ParseNumber(Unquote(body.substr(5)));
            if (!size)
                return false;
            kind = TagKind::Size;
            next.size = *size;
        } else {
            return false;
        }
        // Reached only once the tag is accepted, so a refused one neither splits the run nor
        // touches the stacks.
        flush();
        stack.push_back(kind);
        styles.push_back(next);
        return true;
    };
    Scan(
        text, open, [&](char c) { current.push_back(c); }, onTag);
    // Emits the text after the last tag; a tag left open holds to the end.
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (auto& run : ParseRichText(text, Colors::White, 1.f))
        out += run.text;
    return out;
}

} // namespace engine::ui
