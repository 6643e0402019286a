#pragma once
#include "engine/math/Math.h"

#include <algorithm>

namespace engine::ui {

// An axis-aligned rectangle: `x`, `y` is the lower-left corner.
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    static Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    Rect Intersect(const Rect& o) const {
        const Vec2 lo = glm::max(Min(), o.Min());
        const Vec2 hi = glm::max(lo, glm::min(Max(), o.Max()));
        return MinMax(lo, hi);
    }
    bool operator==(const Rect&) const = default;
};

// Nine anchor points of a box, used for text and layout alignment.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

const char* ToString(TextAnchor anchor);
// 0, 0.5 or 1 across and up (lower-left is 0, 0).
Vec2 AnchorFraction(TextAnchor anchor);

} // namespace engine::ui
