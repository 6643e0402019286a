/*
 * Loads font files by name and answers measuring questions in pixels, and converts between UTF-8
 * and code points. Get looks a name up in the cache of faces, then in the table of files, and
 * builds a Font that reads its file once in the constructor. A face that could not be loaded still
 * answers, with proportions scaled by the requested size, so callers need no error path.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine::ui {
namespace {

std::map<std::string, std::string>& Files() {
    static std::map<std::string, std::string> files = {
        {"DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"DejaVuSans-Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
        {"FontAwesome", "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"},
    };
    return files;
}

// Entries are never removed and each font sits behind its own pointer, so references handed out by
// Get stay valid as the map grows.
std::map<std::string, std::unique_ptr<Font>>& Faces() {
    static std::map<std::string, std::unique_ptr<Font>> faces;
    return faces;
}

// Proportions of a typical sans face, used when no file could be read.
constexpr float kFallbackAdvance = 0.55f;
// The descent is negative, below the baseline. Ascent minus descent is 1.0 here, so the line
// height of 1.16 leaves a gap of 0.16.
constexpr float kFallbackAscent = 0.76f;
constexpr float kFallbackDescent = -0.24f;
constexpr float kFallbackLineHeight = 1.16f;

} // namespace

struct Font::Face {
    // The font info points into these bytes rather than copying them, so they must live, unmoved,
    // as long as it does.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    // For a face with 2048 units per em, size 32 gives a scale of 1/64, so an advance of 1024
    // units measures 16 pixels.
    float ScaleFor(float pixelSize) const {
        // Size as the em height, as text engines size fonts.
        return stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
    }
};

const Font& Font::Get(const std::string& name) {
    auto& faces = Faces();
    auto it = faces.find(name);
    if (it != faces.end())
        return *it->second;
    auto file = FilePath(name);
    // An unknown name is not cached under its own key, so registering it later still works. The
    // default name must not fall back to itself, or the call would recurse forever; it gets an
    // empty path and fallback proportions instead.
    if (!file) {
        if (name == kDefault)
            file = std::string();
        else
            return Get(kDefault);
    }
    auto font = std::make_unique<Font>(name, *file);
    const Font& ref = *font;
    faces.emplace(name, std::move(font));
    return ref;
}

void Font::Register(const std::string& name, const std::string& file) {
    Files()[name] = file;
}

std::optional<std::string> Font::FilePath(const std::string& name) {
    auto it = Files().find(name);
    if (it == Files().end())
        return std::nullopt;
    return it->second;
}

Font::Font(std::string name, std::string file) : _name(std::move(name)), _file(std::move(file)) {
    if (_file.empty())
        return;
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        Log::Warning("Font '{0}': cannot read '{1}'; text is measured with fallback proportions", _name,
                     _file);
        return;
    }
    auto face = std::make_unique<Face>();
    // In one read: a font file is most of a megabyte, and a stream iterator takes it a character at a time.
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    if (length > 0) {
        face->data.resize(static_cast<size_t>(length));
        in.read(reinterpret_cast<char*>(face->data.data()), length);
        // Trims to what was really read, so a short read leaves no zero-filled tail posing as font
        // data.
        face->data.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    }
    // Index 0 picks the first face when the file is a collection; a negative offset means the data
    // is not a recognised font.
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        Log::Warning("Font '{0}': '{1}' is not a font file; text is measured with fallback proportions",
                     _name, _file);
        return;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    // Only the owning pointer moves, so the info's pointer into the data stays good. A failure
    // before this point leaves the font unloaded.
    _face = std::move(face);
    _loaded = true;
}

Font::~Font() = default;

float Font::Advance(char32_t codepoint, float pixelSize) const {
    if (!_loaded)
        return kFallbackAdvance * pixelSize;
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&_face->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * _face->ScaleFor(pixelSize);
}

float Font::Ascent(float pixelSize) const {
    return _loaded ? static_cast<float>(_face->ascent) * _face->ScaleFor(pixelSize)
                   : kFallbackAscent * pixelSize;
}

float Font::Descent(float pixelSize) const {
    return _loaded ? static_cast<float>(_face->descent) * _face->ScaleFor(pixelSize)
                   : kFallbackDescent * pixelSize;
}

float Font::LineHeight(float pixelSize) const {
    if (!_loaded)
        return kFallbackLineHeight * pixelSize;
    // The descent is negative, so subtracting it adds its depth: 1900 - (-480) + 0 gives 2380 font
    // units.
    return static_cast<float>(_face->ascent - _face->descent + _face->lineGap) * _face->ScaleFor(pixelSize);
}

// Glyph 0 is the font's missing-character glyph, so it counts as absent. A face that is not loaded
// has no glyphs, though it still measures them.
bool Font::HasGlyph(char32_t codepoint) const {
    return _loaded && stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codepoint)) != 0;
}

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        int extra = 0;
        char32_t cp = 0;
        // The lead byte's high bits tell how many continuation bytes follow, and its low bits
        // start the code point. E2 82 AC starts with 2 and expects two more; adding six bits each
        // time gives 0x82, then 0x20AC.
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text gives one U+FFFD and ends the decoding.
        if (i + static_cast<size_t>(extra) >= n) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cc = s[i + static_cast<size_t>(k)];
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is skipped, so a valid character right after the broken sequence
        // survives: E2 82 41 becomes two U+FFFD and then "A".
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The code point's size picks one to four bytes: U+00E9 takes two, 0xC0 | 3 and 0x80 | 0x29,
// giving C3 A9.
std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace engine::ui
