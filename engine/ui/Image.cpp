/*
 * Picks an image's sprite and size, and works out which polygon of its rectangle a partial fill
 * covers. FillShape returns the whole rectangle unless the type is Filled; linear fills cut a
 * smaller rectangle, while radial ones choose a centre, start angle and signed sweep and leave the
 * outline to Pie. Angles are in degrees, counterclockwise from the positive x axis, with y
 * pointing up.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {
namespace {

// Where the ray from `from` (inside or on the edge of `r`) along `angleDeg` leaves the rectangle.
Vec2 RayExit(const Rect& r, Vec2 from, float angleDeg) {
    const float a = glm::radians(angleDeg);
    const Vec2 d(std::cos(a), std::sin(a));
    // The nearest edge ahead of the ray wins. Components close to zero are skipped, because
    // cos(90°) is not exactly zero in floats and would give a meaningless division.
    float t = std::numeric_limits<float>::max();
    if (d.x > 1e-6f)
        t = std::min(t, (r.XMax() - from.x) / d.x);
    if (d.x < -1e-6f)
        t = std::min(t, (r.XMin() - from.x) / d.x);
    if (d.y > 1e-6f)
        t = std::min(t, (r.YMax() - from.y) / d.y);
    if (d.y < -1e-6f)
        t = std::min(t, (r.YMin() - from.y) / d.y);
    // Rounding can put the start slightly outside the rectangle; the clamp keeps the ray from
    // running backwards.
    return from + d * std::max(t, 0.f);
}

float AngleOf(Vec2 from, Vec2 to) {
    return glm::degrees(std::atan2(to.y - from.y, to.x - from.x));
}

// Points of the pie from `start` sweeping `sweep` degrees (negative is clockwise) around `center`.
std::vector<Vec2> Pie(const Rect& r, Vec2 center, float start, float sweep) {
    // The centre comes first, so a triangle fan from the first point covers the pie even when a
    // sweep beyond 180 degrees makes it concave.
    std::vector<Vec2> pts{center};
    if (std::abs(sweep) < 1e-4f)
        return {};
    const float end = start + sweep;
    pts.push_back(RayExit(r, center, start));
    // Corners strictly inside the sweep, in sweep order, so the boundary between them is straight.
    struct Corner {
        float along;
        Vec2 p;
    };
    std::vector<Corner> corners;
    for (Vec2 c : {r.Min(), Vec2(r.XMax(), r.YMin()), r.Max(), Vec2(r.XMin(), r.YMax())}) {
        // In a Radial90 fill the centre is itself a corner, which has no direction from there.
        if (glm::length(c - center) < 1e-5f)
            continue;
        float a = AngleOf(center, c);
        // Express the corner's angle as a distance along the sweep direction.
        float along = sweep > 0 ? a - start : start - a;
        // Wraps into 0 to 360, so corners compare correctly across the jump at 180 degrees. On a
        // square, a start of -90 and a sweep of -90 put the bottom left corner (-135) at 45,
        // inside the sweep.
        along = std::fmod(along, 360.f);
        if (along < 0.f)
            along += 360.f;
        // A corner on either end of the sweep is left out, since RayExit already yields that
        // point.
        if (along > 1e-3f && along < std::abs(sweep) - 1e-3f)
            corners.push_back({along, c});
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.along < b.along; });
    for (auto& c : corners)
        pts.push_back(c.p);
    pts.push_back(RayExit(r, center, end));
    return pts;
}

} // namespace

const char* ToString(Image::Type type) {
    switch (type) {
    case Image::Type::Simple:
        return "Simple";
    case Image::Type::Sliced:
        return "Sliced";
    case Image::Type::Tiled:
        return "Tiled";
    case Image::Type::Filled:
        return "Filled";
    }
    return "?";
}

const char* ToString(Image::FillMethod method) {
    switch (method) {
    case Image::FillMethod::Horizontal:
        return "Horizontal";
    case Image::FillMethod::Vertical:
        return "Vertical";
    case Image::FillMethod::Radial90:
        return "Radial90";
    case Image::FillMethod::Radial180:
        return "Radial180";
    case Image::FillMethod::Radial360:
        return "Radial360";
    }
    return "?";
}

// An empty name clears the picture silently; an unknown one clears it too, but logs a warning.
void Image::SetSprite(const std::string& name) {
    if (name.empty()) {
        sprite = nullptr;
        return;
    }
    const Sprite* found = SpriteRegistry::Shared().Find(name);
    if (!found)
        Log::Warning("There is no sprite named '{0}' (image '{1}')", name, gameObject().name);
    sprite = found;
}

// Does nothing without a rectangle or a sprite; axis 0 is the width and 1 the height.
void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!rect || !sprite)
        return;
    rect->SetSizeWithCurrentAnchors(0, sprite->size.x);
    rect->SetSizeWithCurrentAnchors(1, sprite->size.y);
}

// NaN counts as empty, so FillShape can rely on an amount from 0 to 1.
void Image::SetFillAmount(float amount) {
    _fillAmount = Clamp01(std::isnan(amount) ? 0.f : amount);
}

std::vector<Vec2> Image::FillShape(const Rect& r) const {
    const std::vector<Vec2> whole{r.Min(), Vec2(r.XMax(), r.YMin()), r.Max(), Vec2(r.XMin(), r.YMax())};
    if (type != Type::Filled)
        return whole;
    const float f = _fillAmount;
    if (f <= 0.f)
        return {};
    // The origin indexes the four-entry tables below, so it has to stay within 0 to 3.
    const int origin = std::clamp(fillOrigin, 0, 3);
    switch (fillMethod) {
    case FillMethod::Horizontal: {
        const float w = r.width * f;
        // Origin 1 fills from the right, the others from the left: a width of 200 at 0.25 keeps
        // the last or first 50.
        const float x0 = origin == 1 ? r.XMax() - w : r.XMin();
        return {Vec2(x0, r.YMin()), Vec2(x0 + w, r.YMin()), Vec2(x0 + w, r.YMax()), Vec2(x0, r.YMax())};
    }
    case FillMethod::Vertical: {
        const float h = r.height * f;
        const float y0 = origin == 1 ? r.YMax() - h : r.YMin();
        return {Vec2(r.XMin(), y0), Vec2(r.XMax(), y0), Vec2(r.XMax(), y0 + h), Vec2(r.XMin(), y0 + h)};
    }
    case FillMethod::Radial90: {
        // Origins run from the bottom left corner clockwise. Each start angle is where the quarter
        // turn into the rectangle begins; a clockwise fill starts at its far end and sweeps back.
        static constexpr Vec2 kCorner[] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
        static constexpr float kStart[] = {0.f, -90.f, 180.f, 90.f};
        const Vec2 c = r.Min() + kCorner[origin] * r.Size();
        const float sweep = 90.f * f;
        return fillClockwise ? Pie(r, c, kStart[origin] + 90.f, -sweep) : Pie(r, c, kStart[origin], sweep);
    }
    case FillMethod::Radial180: {
        // The centre is the middle of the bottom, left, top or right edge, and the start angle
        // runs along that edge, so a half turn covers the rectangle.
        static constexpr Vec2 kEdge[] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
        static constexpr float kStart[] = {0.f, -90.f, 180.f, 90.f};
        const Vec2 c = r.Min() + kEdge[origin] * r.Size();
        const float sweep = 180.f * f;
        return fillClockwise ? Pie(r, c, kStart[origin] + 180.f, -sweep) : Pie(r, c, kStart[origin], sweep);
    }
    case FillMethod::Radial360: {
        static constexpr float kStart[] = {-90.f, 0.f, 90.f, 180.f};
        // A full turn would start and end at the same point, leaving a seam to the centre, so the
        // plain rectangle is returned.
        if (f >= 1.f)
            return whole;
        const float sweep = 360.f * f;
        return Pie(r, r.Center(), kStart[origin], fillClockwise ? -sweep : sweep);
    }
    }
    return whole;
}

} // namespace engine::ui
