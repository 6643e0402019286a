#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::gl {

// Pictures made in code, because the game ships no image files. Materials name a texture; the name
// picks a family of pattern (sea, sand, hull plating, noise), every one tileable so offsets can scroll.
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

enum class TextureFamily { Sea, Sand, Plating, Noise, Unknown };

// Case-insensitive: "Sea", "ocean_water", "SeaSurface" are all the sea.
TextureFamily FamilyOf(const std::string& textureName);
// Unknown names give an empty image; the caller draws those untextured.
TextureImage GenerateTexture(TextureFamily family, int size = 256);

} // namespace engine::gl
