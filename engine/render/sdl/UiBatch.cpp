/*
 * Turns convex UI polygons into one growing list of triangles. Each vertex carries its polygon's
 * whole paint, so neighbours in the list may differ in colour, shape and clip. Plain upright
 * rectangles are switched to a simpler shape on the way, and the opaque ones among them are also
 * recorded, cut to their clip, as areas that hide whatever lies beneath.
 */
#include "engine/render/sdl/UiBatch.h"

#include <cmath>

namespace engine::gl {
namespace {

uint8_t Channel(float v) {
    // Adding a half rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, and 1 stays at 255.
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

} // namespace

void UiBatch::AddFan(const Vec2* screen, const Vec2* local, const Vec2* uv, size_t count,
                     const UiPaint& paint, const float* w) {
    if (count < 3 || paint.color.a <= 0.f || paint.clip.Empty())
        return;
    UiVertex base{};
    base.rgba[0] = Channel(paint.color.r);
    base.rgba[1] = Channel(paint.color.g);
    base.rgba[2] = Channel(paint.color.b);
    base.rgba[3] = Channel(paint.color.a);
    base.halfW = paint.halfSize.x;
    base.halfH = paint.halfSize.y;
    base.param = paint.param;
    base.shape = static_cast<float>(paint.shape);
    base.clip[0] = paint.clip.rect.x;
    base.clip[1] = paint.clip.rect.y;
    base.clip[2] = paint.clip.rect.z;
    base.clip[3] = paint.clip.rect.w;
    bool flat = true;
    // Without weights the loop is skipped and the polygon counts as flat; a single weight other
    // than exactly 1 rules out the upright shape.
    for (size_t i = 0; w && i < count; ++i)
        flat = flat && w[i] == 1.f;
    Vec2 min, max;
    // Upright reads exactly four points, so the count is tested before it. The bounds it fills are
    // used only when the whole condition holds.
    const bool rect = count == 4 && !uv && flat && paint.shape == UiShape::Rect && paint.param <= 0.f &&
                      Upright(screen, local, paint, min, max);
    if (rect)
        base.shape = static_cast<float>(UiShape::UprightRect);
    auto put = [&](size_t i) {
        UiVertex v = base;
        v.x = screen[i].x;
        v.y = screen[i].y;
        v.w = w ? w[i] : 1.f;
        v.lx = local[i].x;
        v.ly = local[i].y;
        if (uv) {
            v.u = uv[i].x;
            v.v = uv[i].y;
        }
        _vertices.push_back(v);
    };
    // A fan of n points gives n - 2 triangles: a quad becomes 0, 1, 2 and 0, 2, 3.
    for (size_t i = 1; i + 1 < count; ++i) {
        put(0);
        put(i);
        put(i + 1);
    }
    // Tests the rounded byte that is drawn, so an alpha of 0.999 already counts as opaque.
    if (rect && base.rgba[3] == 255)
        NoteOpaque(min, max, paint);
}

bool UiBatch::Upright(const Vec2* screen, const Vec2* local, const UiPaint& paint, Vec2& min, Vec2& max) {
    min = screen[0];
    max = screen[0];
    for (int i = 1; i < 4; ++i) {
        min = glm::min(min, screen[i]);
        max = glm::max(max, screen[i]);
    }
    // Upright and unstretched: every corner of the polygon sits on a corner of its bounds, at the same
    // offset from the middle as in the shape's own space, and inside the shape, so the rectangle the
    // fragment program fills is the polygon itself. Anything turned, sheared or cut is left out.
    constexpr float kSlack = 0.01f;
    const Vec2 middle = (min + max) * 0.5f;
    unsigned corners = 0;
    for (int i = 0; i < 4; ++i) {
        const bool onX = std::abs(screen[i].x - min.x) < kSlack || std::abs(screen[i].x - max.x) < kSlack;
        const bool onY = std::abs(screen[i].y - min.y) < kSlack || std::abs(screen[i].y - max.y) < kSlack;
        const Vec2 offset = screen[i] - middle;
        if (!onX || !onY || std::abs(offset.x - local[i].x) > kSlack ||
            std::abs(offset.y - local[i].y) > kSlack || std::abs(local[i].x) > paint.halfSize.x + kSlack ||
            std::abs(local[i].y) > paint.halfSize.y + kSlack)
            return false;
        // Each corner sets its quadrant's bit: lower-left 1, lower-right 2, upper-left 4,
        // upper-right 8. Only four different corners add up to 15; a repeated point leaves a bit
        // clear.
        corners |= 1u << ((offset.x > 0.f ? 1 : 0) + (offset.y > 0.f ? 2 : 0));
    }
    return corners == 0xfu;
}

void UiBatch::NoteOpaque(Vec2 min, Vec2 max, const UiPaint& paint) {
    // A rectangle from 0 to 100 under a clip from 40 to 60 is kept as 40 to 60. One wholly outside
    // its clip ends up with its maximum below its minimum and is dropped.
    const Vec4 rect(std::max(min.x, paint.clip.rect.x), std::max(min.y, paint.clip.rect.y),
                    std::min(max.x, paint.clip.rect.z), std::min(max.y, paint.clip.rect.w));
    if (rect.z > rect.x && rect.w > rect.y)
        _opaque.push_back(rect);
}

} // namespace engine::gl
