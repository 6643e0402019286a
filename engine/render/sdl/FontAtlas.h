#pragma once
#include "engine/render/sdl/GlResources.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::gl {

// Glyphs of the UI fonts as signed distance fields in one texture, rasterised with stb_truetype on first
// use. A distance field stays sharp from small labels to big titles, so one bake serves every size and
// every window scale. Fonts are read from the same files that layout measures with.
class FontAtlas {
public:
    // The size glyphs are baked at, and how far (in baked pixels) the field reaches outside the outline.
    static constexpr float kBakeSize = 48.f;
    static constexpr int kPadding = 6;

    struct Glyph {
        // Texture coordinates of the field (0..1), top row first as stored.
        float u0 = 0.f, v0 = 0.f, u1 = 0.f, v1 = 0.f;
        // Quad relative to the pen on the baseline, in baked pixels, y up.
        float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
        float advance = 0.f;
        bool empty = true; // spaces: advance only
    };

    explicit FontAtlas(int size = 2048);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Needs a current context; bakes the printable ASCII of the default face. A missing font file is
    // logged and its texts are left undrawn; only a texture the driver refuses is an error.
    bool Init(std::string& error);
    // Null when the face has no such glyph or the atlas is full (both logged once).
    const Glyph* Find(const std::string& fontName, char32_t codepoint);
    // Sends glyphs added since the last call to the texture.
    void Flush();
    const Texture& GetTexture() const { return _texture; }
    int GlyphCount() const { return static_cast<int>(_glyphs.size()); }

private:
    struct Face;
    Face* FaceFor(const std::string& fontName);
    bool Place(int width, int height, int& x, int& y);

    int _size;
    std::vector<uint8_t> _pixels;
    Texture _texture;
    int _shelfX = 1;
    int _shelfY = 1;
    int _shelfHeight = 0;
    int _dirtyTop = -1;
    int _dirtyBottom = -1;
    bool _fullReported = false;
    std::vector<std::unique_ptr<Face>> _faces;
    std::map<std::string, Face*> _byName;
    std::unordered_map<uint64_t, std::unique_ptr<Glyph>> _glyphs;
};

} // namespace engine::gl
