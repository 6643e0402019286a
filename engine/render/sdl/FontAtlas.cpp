/*
 * Packs glyphs into one single-channel texture as signed distance fields, baked with stb_truetype
 * when a character is first looked up. Find resolves the font name through FaceFor, returns the
 * cached glyph or bakes one, and gets its spot from Place. New pixels reach only the CPU copy and
 * widen a range of dirty rows, so Flush must run before drawing with glyphs baked since the last
 * upload.
 */
#include "engine/render/sdl/FontAtlas.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine::gl {

struct FontAtlas::Face {
    std::string name;
    std::vector<unsigned char> data;
    // stb_truetype keeps a pointer into `data` here, so those bytes must stay in place for as long
    // as the face is used.
    stbtt_fontinfo info{};
    float scale = 1.f;
    int faceId = 0;
    bool loaded = false;
};

FontAtlas::FontAtlas(int size) : _size(size) {}

// Defined where Face is complete, which destroying the owned faces requires.
FontAtlas::~FontAtlas() = default;

bool FontAtlas::Init(std::string& error) {
    _pixels.assign(static_cast<size_t>(_size) * static_cast<size_t>(_size), 0);
    _texture.Create(_size, _size, 1, _pixels.data(), false, false);
    // Without its font the game still plays; FaceFor has said which file is missing.
    Face* face = FaceFor(ui::Font::kDefault);
    if (!face || !face->loaded)
        return true;
    // Bakes printable ASCII, 32 to 126, up front so that a single upload covers it.
    for (char32_t c = 32; c < 127; ++c)
        Find(ui::Font::kDefault, c);
    Flush();
    return true;
}

FontAtlas::Face* FontAtlas::FaceFor(const std::string& fontName) {
    auto it = _byName.find(fontName);
    if (it != _byName.end())
        return it->second;
    const auto file = ui::Font::FilePath(fontName);
    // Layout measures unknown names with the default face, so they are drawn with it too.
    if (!file && fontName != ui::Font::kDefault) {
        Face* fallback = FaceFor(ui::Font::kDefault);
        // Both names now lead to one Face with one faceId, so they share cached glyphs and atlas
        // space.
        _byName.emplace(fontName, fallback);
        return fallback;
    }
    auto face = std::make_unique<Face>();
    face->name = fontName;
    face->faceId = static_cast<int>(_faces.size());
    if (file) {
        std::ifstream in(*file, std::ios::binary);
        face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
        if (offset >= 0 && stbtt_InitFont(&face->info, face->data.data(), offset)) {
            face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, kBakeSize);
            face->loaded = true;
        }
    }
    if (!face->loaded)
        Log::Warning("Renderer: cannot read the font file '{0}' of '{1}'; its text is not drawn",
                     file.value_or(""), fontName);
    Face* raw = face.get();
    _faces.push_back(std::move(face));
    // Entered even when loading failed: later lookups find the unloaded face and neither read the
    // file nor warn again.
    _byName.emplace(fontName, raw);
    return raw;
}

// Fills a shelf from left to right and starts the next one below its tallest glyph. One blank
// texel separates neighbours: a glyph 30 wide placed at x = 1 moves _shelfX to 32, leaving column
// 31 empty. x and y are written only on success.
bool FontAtlas::Place(int width, int height, int& x, int& y) {
    if (width + 2 > _size || height + 2 > _size)
        return false;
    if (_shelfX + width + 1 > _size) {
        _shelfY += _shelfHeight + 1;
        _shelfX = 1;
        _shelfHeight = 0;
    }
    if (_shelfY + height + 1 > _size)
        return false;
    x = _shelfX;
    y = _shelfY;
    _shelfX += width + 1;
    _shelfHeight = std::max(_shelfHeight, height);
    return true;
}

const FontAtlas::Glyph* FontAtlas::Find(const std::string& fontName, char32_t codepoint) {
    Face* face = FaceFor(fontName);
    if (!face || !face->loaded)
        return nullptr;
    // Face in the high half, character in the low: 'A' (0x41) of face 2 gives 0x200000041.
    const uint64_t key = (static_cast<uint64_t>(face->faceId) << 32) | codepoint;
    auto it = _glyphs.find(key);
    if (it != _glyphs.end())
        return it->second.get();

    const int index = stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint));
    // U+FFFD is exempt because looking up its own replacement would recurse without end in a font
    // that lacks it.
    if (index == 0 && codepoint != 0xFFFD && codepoint != U' ') {
        // Missing characters show as the replacement mark, like any text engine does.
        const Glyph* replacement = Find(fontName, 0xFFFD);
        _glyphs.emplace(key, replacement ? std::make_unique<Glyph>(*replacement) : nullptr);
        return replacement;
    }
    auto glyph = std::make_unique<Glyph>();
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&face->info, index, &advance, &bearing);
    glyph->advance = static_cast<float>(advance) * face->scale;

    int width = 0;
    int height = 0;
    int xoff = 0;
    int yoff = 0;
    constexpr unsigned char kOnEdge = 128;
    // The field falls from 128 at the outline to 0 at kPadding pixels outside it, so the padding
    // holds the whole outer ramp.
    constexpr float kDistanceScale = static_cast<float>(kOnEdge) / static_cast<float>(kPadding);
    unsigned char* sdf = stbtt_GetGlyphSDF(&face->info, face->scale, index, kPadding, kOnEdge, kDistanceScale,
                                           &width, &height, &xoff, &yoff);
    if (sdf && width > 0 && height > 0) {
        int x = 0;
        int y = 0;
        if (!Place(width, height, x, y)) {
            stbtt_FreeSDF(sdf, nullptr);
            if (!_fullReported)
                Log::Warning("Renderer: the glyph atlas is full; further new characters are not drawn");
            _fullReported = true;
            return nullptr;
        }
        for (int row = 0; row < height; ++row)
            std::copy_n(sdf + static_cast<size_t>(row) * static_cast<size_t>(width), width,
                        _pixels.begin() + static_cast<std::ptrdiff_t>((y + row) * _size + x));
        _dirtyTop = _dirtyTop < 0 ? y : std::min(_dirtyTop, y);
        _dirtyBottom = std::max(_dirtyBottom, y + height);
        const float inv = 1.f / static_cast<float>(_size);
        glyph->u0 = static_cast<float>(x) * inv;
        glyph->v0 = static_cast<float>(y) * inv;
        glyph->u1 = static_cast<float>(x + width) * inv;
        glyph->v1 = static_cast<float>(y + height) * inv;
        glyph->left = static_cast<float>(xoff);
        glyph->right = static_cast<float>(xoff + width);
        // stb_truetype counts y downwards from the baseline; the sign is flipped so up is
        // positive. A yoff of -20 with height 26 gives top 20 and bottom -6.
        glyph->top = static_cast<float>(-yoff);
        glyph->bottom = static_cast<float>(-(yoff + height));
        glyph->empty = false;
    }
    if (sdf)
        stbtt_FreeSDF(sdf, nullptr);
    // The map takes over the pointer, not the Glyph itself, so this address stays valid when the
    // map grows.
    const Glyph* raw = glyph.get();
    _glyphs.emplace(key, std::move(glyph));
    return raw;
}

void FontAtlas::Flush() {
    if (_dirtyTop < 0)
        return;
    // Whole rows are sent, since they lie contiguously in _pixels; _dirtyBottom is exclusive, so
    // rows 10 to 30 make a height of 20.
    _texture.Update(0, _dirtyTop, _size, _dirtyBottom - _dirtyTop, 1,
                    _pixels.data() + static_cast<size_t>(_dirtyTop) * static_cast<size_t>(_size));
    _dirtyTop = _dirtyBottom = -1;
}

} // namespace engine::gl
