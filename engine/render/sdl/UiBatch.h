#pragma once
#include "engine/math/Math.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace engine::gl {

// What the UI fragment program draws inside a polygon. Shapes are distance fields evaluated per pixel,
// so edges stay smooth at any size and need no image files.
// The two gradients are coloured per pixel: the colour picker's saturation-value square (of the paint's
// colour, a pure hue) and its hue strip.
enum class UiShape : int {
    Rect = 0,
    Glyph = 1,
    Ellipse = 2,
    Ring = 3,
    Triangle = 4,
    Diamond = 5,
    Arrow = 6,
    SaturationValue = 7,
    Hue = 8,
    DiamondRing = 9,
    // A Rect with square corners that stands upright and unstretched on a screen canvas (UiBatch marks
    // them): its own program spares it the general distance field.
    UprightRect = 10
};

// A screen-pixel rectangle that clips what is drawn; the default clips nothing.
struct UiClip {
    Vec4 rect{-1e9f, -1e9f, 1e9f, 1e9f}; // xmin, ymin, xmax, ymax
    static UiClip FromMinMax(Vec2 min, Vec2 max) { return {{min.x, min.y, max.x, max.y}}; }
    bool Empty() const { return rect.z <= rect.x || rect.w <= rect.y; }
};

struct UiVertex {
    float x, y; // screen pixels, bottom-left origin
    float w;    // homogeneous weight: 1 on screen canvases, the camera depth on world canvases
    float u, v; // glyph atlas coordinates
    uint8_t rgba[4];
    float lx, ly;       // shape space: pixels from the shape's centre
    float halfW, halfH; // shape half size in pixels
    float param;        // corner radius or ring width, in pixels
    float shape;        // UiShape
    float clip[4];
};

// The look shared by every vertex of one polygon.
struct UiPaint {
    UiShape shape = UiShape::Rect;
    Vec2 halfSize{0.f};
    float param = 0.f;
    Color color{1.f};
    UiClip clip;
};

// Triangles of one UI frame in drawing order, one vertex array, drawn in a single call.
class UiBatch {
public:
    void Clear() {
        _vertices.clear();
        _opaque.clear();
    }
    // A convex polygon drawn as a fan around its first point. `local` is each point in shape space;
    // `uv` may be null (shapes) or hold the glyph atlas coordinates. `w` (null: all 1) is each point's
    // homogeneous weight, so shapes on a world canvas seen at an angle are not bent.
    void AddFan(const Vec2* screen, const Vec2* local, const Vec2* uv, size_t count, const UiPaint& paint,
                const float* w = nullptr);
    // A quad with corners lower-left, upper-left, upper-right, lower-right.
    void AddQuad(const std::array<Vec2, 4>& screen, const std::array<Vec2, 4>& local,
                 const std::array<Vec2, 4>* uv, const UiPaint& paint,
                 const std::array<float, 4>* w = nullptr) {
        AddFan(screen.data(), local.data(), uv ? uv->data() : nullptr, 4, paint, w ? w->data() : nullptr);
    }
    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    size_t TriangleCount() const { return _vertices.size() / 3; }
    // Screen rectangles (xmin, ymin, xmax, ymax) the batch paints over with full opacity: plain upright
    // rectangles of an opaque colour on screen canvases, as far as their clip lets them show. Whatever
    // lies under them is never seen.
    const std::vector<Vec4>& OpaqueRects() const { return _opaque; }

private:
    // Whether the quad is an upright, unstretched rectangle of the paint's shape space, with its bounds.
    static bool Upright(const Vec2* screen, const Vec2* local, const UiPaint& paint, Vec2& min, Vec2& max);
    void NoteOpaque(Vec2 min, Vec2 max, const UiPaint& paint);

    std::vector<UiVertex> _vertices;
    std::vector<Vec4> _opaque;
};

} // namespace engine::gl
