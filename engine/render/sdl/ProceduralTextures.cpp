/*
 * Turns a texture name into a pattern family and paints that family's picture texel by texel into
 * an RGBA array. FamilyOf does the matching; GenerateTexture walks the square image and mixes
 * sines and layered noise into a brightness or colour for each texel. All randomness comes from an
 * integer hash of cell or texel coordinates, so there is no generator state and the same arguments
 * give the same picture. An unknown family or a size of zero or less gives an image with no
 * pixels.
 */
#include "engine/render/sdl/ProceduralTextures.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine::gl {
namespace {

constexpr float kTau = 6.28318530718f;

bool Contains(const std::string& haystack, const char* needle) {
    return haystack.find(needle) != std::string::npos;
}

// Value noise on a torus of `period` cells: sampling at x and x + period gives the same value, so the
// textures tile without seams. The hash is fixed, so every run draws the same sea.
float Hash(int x, int y) {
    // The products are meant to overflow: unsigned arithmetic wraps by definition, whereas the
    // same overflow in signed ints would be undefined.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

// Hashes the four corners of the cell around the point and blends them. At u = 1 with period 8, x0
// is 8, which wraps to corner 0 with fx = 0, the same value as at u = 0.
float TileNoise(float u, float v, int period) {
    const float x = u * static_cast<float>(period);
    const float y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    // In C++ % keeps the dividend's sign, so the period is added before a second %: -1 with period
    // 8 goes -1, 7, 7.
    auto wrap = [period](int i) { return ((i % period) + period) % period; };
    const float a = Hash(wrap(x0), wrap(y0));
    const float b = Hash(wrap(x0 + 1), wrap(y0));
    const float c = Hash(wrap(x0), wrap(y0 + 1));
    const float d = Hash(wrap(x0 + 1), wrap(y0 + 1));
    // Smoothstep weights have zero slope at both cell edges, so no creases show where cells meet;
    // fx = 0.25 gives about 0.156.
    const float sx = fx * fx * (3.f - 2.f * fx);
    const float sy = fy * fy * (3.f - 2.f * fy);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Needs at least one octave, or the final division is 0 / 0. The period doubles and stays whole,
// so the layers still tile; four octaves weigh 0.9375 together, and dividing by that brings the
// sum back to 0..1.
float Fbm(float u, float v, int basePeriod, int octaves) {
    float sum = 0.f;
    float amplitude = 0.5f;
    float norm = 0.f;
    int period = basePeriod;
    for (int i = 0; i < octaves; ++i) {
        sum += TileNoise(u, v, period) * amplitude;
        norm += amplitude;
        amplitude *= 0.5f;
        period *= 2;
    }
    return sum / norm;
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// Rows are stored one after another, four bytes per texel. Coordinates are not checked, so they
// must lie inside the image.
void Put(TextureImage& image, int x, int y, float r, float g, float b) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    image.rgba[i] = Byte(r);
    image.rgba[i + 1] = Byte(g);
    image.rgba[i + 2] = Byte(b);
    image.rgba[i + 3] = 255;
}

// Crossing swells (whole wave numbers, so they tile) broken up by noise, with pale crests.
float SeaAt(float u, float v) {
    const float swell = 0.5f + 0.25f * std::sin(kTau * (3.f * u + 2.f * v)) +
                        0.15f * std::sin(kTau * (-2.f * u + 5.f * v) + 1.3f) +
                        0.1f * std::sin(kTau * (7.f * u - 1.f * v) + 0.4f);
    const float chop = Fbm(u, v, 8, 4);
    return std::clamp(swell * 0.55f + chop * 0.45f, 0.f, 1.f);
}

} // namespace

// The tests run in order and the first hit wins, so "hull_noise" is Plating and "sea_noise" is
// Sea. Reordering them changes such names.
TextureFamily FamilyOf(const std::string& textureName) {
    std::string n = textureName;
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (Contains(n, "sea") || Contains(n, "water") || Contains(n, "ocean") || Contains(n, "wave"))
        return TextureFamily::Sea;
    if (Contains(n, "sand") || Contains(n, "ground") || Contains(n, "island") || Contains(n, "terrain") ||
        Contains(n, "beach"))
        return TextureFamily::Sand;
    if (Contains(n, "metal") || Contains(n, "hull") || Contains(n, "deck") || Contains(n, "plate") ||
        Contains(n, "steel"))
        return TextureFamily::Plating;
    if (Contains(n, "noise") || Contains(n, "smoke") || Contains(n, "cloud") || Contains(n, "grain"))
        return TextureFamily::Noise;
    return TextureFamily::Unknown;
}

TextureImage GenerateTexture(TextureFamily family, int size) {
    TextureImage image;
    if (family == TextureFamily::Unknown || size <= 0)
        return image;
    image.width = image.height = size;
    image.rgba.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 255);
    const float inv = 1.f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // u stops one texel short of 1 (255/256 at size 256), so the last column does not
            // repeat the first when the texture tiles.
            const float u = static_cast<float>(x) * inv;
            const float v = static_cast<float>(y) * inv;
            switch (family) {
            case TextureFamily::Sea: {
                // Textures are multiplied by the material colour, so the sea stays near white and
                // the material tints it; crests go brighter than the mean, troughs darker.
                const float h = SeaAt(u, v);
                // Crests start at a height of 0.72 and the square makes them rise gently: 0.86 is
                // halfway up and gives 0.25.
                const float crest = std::pow(std::clamp((h - 0.72f) / 0.28f, 0.f, 1.f), 2.f);
                const float shade = 0.72f + 0.28f * h;
                Put(image, x, y, shade * 0.86f + crest * 0.6f, shade * 0.94f + crest * 0.45f,
                    shade + crest * 0.3f);
                break;
            }
            case TextureFamily::Sand: {
                const float n = Fbm(u, v, 16, 4);
                // One hash per texel, added equally to the three channels, gives speckle without a
                // colour shift. Sums above 1 are clamped by Byte.
                const float grain = Hash(x, y) * 0.08f;
                Put(image, x, y, 0.86f + n * 0.12f + grain, 0.8f + n * 0.1f + grain,
                    0.64f + n * 0.08f + grain);
                break;
            }
            case TextureFamily::Plating: {
                // Welded plates: a seam every eighth of the tile plus faint rust streaks.
                const float seamU = std::abs(std::fmod(u * 4.f, 1.f) - 0.5f) > 0.48f ? 0.78f : 1.f;
                // Seams sit where the fraction is near 0 or 1. At size 256 a row of plates is 32
                // texels high and its seam one texel; the columns, 64 wide, get three.
                const float seamV = std::abs(std::fmod(v * 8.f, 1.f) - 0.5f) > 0.47f ? 0.8f : 1.f;
                const float streak = 0.92f + 0.08f * Fbm(u, v * 0.25f, 8, 3);
                const float s = seamU * seamV * streak;
                Put(image, x, y, s, s * 0.99f, s * 0.97f);
                break;
            }
            case TextureFamily::Noise: {
                const float n = Fbm(u, v, 8, 5);
                Put(image, x, y, n, n, n);
                break;
            }
            case TextureFamily::Unknown:
                break;
            }
        }
    }
    return image;
}

} // namespace engine::gl
