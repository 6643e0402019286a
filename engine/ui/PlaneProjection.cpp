/*
 * Maps points between an element's plane and the screen through one matrix, holding no state.
 * ToScreen does the projection and the divide; Corners and PixelsPerUnit apply it to several
 * points, and ToLocal inverts the mapping, then projects its answer forward again to check it.
 */
#include "engine/ui/PlaneProjection.h"

#include <cmath>

namespace engine::ui::PlaneProjection {
namespace {

// The plane's homography: (x, y, 1) to (X, Y, W), from the columns of x, y and the translation.
glm::mat3 Homography(const Mat4& m) {
    // The z column drops out because local z is 0, and the z row because depth is not needed.
    return glm::mat3(Vec3(m[0].x, m[0].y, m[0].w), Vec3(m[1].x, m[1].y, m[1].w),
                     Vec3(m[3].x, m[3].y, m[3].w));
}

} // namespace

Vec2 ToScreen(const Mat4& toScreen, Vec2 local, float* w) {
    const Vec4 p = toScreen * Vec4(local, 0.f, 1.f);
    if (w)
        *w = p.w;
    // Keeps the division finite; whether the point is usable must be read from `w`.
    const float safe = std::abs(p.w) > 1e-12f ? p.w : 1e-12f;
    return Vec2(p.x, p.y) / safe;
}

bool Corners(const Mat4& toScreen, const Rect& r, std::array<Vec2, 4>& out) {
    const Vec2 points[4] = {
        {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    bool inFront = true;
    // Goes on after a failed corner, so `out` is filled even when the result is false.
    for (int i = 0; i < 4; ++i) {
        float w = 0.f;
        out[static_cast<size_t>(i)] = ToScreen(toScreen, points[i], &w);
        inFront = inFront && w > kMinW;
    }
    return inFront;
}

Rect Bounds(const std::array<Vec2, 4>& corners) {
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::MinMax(lo, hi);
}

bool ToLocal(const Mat4& toScreen, Vec2 screen, Vec2& local) {
    const glm::mat3 h = Homography(toScreen);
    if (std::abs(glm::determinant(h)) < 1e-12f)
        return false;
    const Vec3 p = glm::inverse(h) * Vec3(screen, 1.f);
    if (std::abs(p.z) < 1e-12f)
        return false;
    const Vec2 candidate = Vec2(p.x, p.y) / p.z;
    // A screen point also meets the plane's mirror image behind the camera; only the front one counts.
    float w = 0.f;
    ToScreen(toScreen, candidate, &w);
    if (w <= kMinW)
        return false;
    local = candidate;
    return true;
}

// Measures one-unit steps from `local`, since under perspective the scale varies across the plane.
Vec2 PixelsPerUnit(const Mat4& toScreen, Vec2 local) {
    const Vec2 at = ToScreen(toScreen, local);
    return Vec2(glm::length(ToScreen(toScreen, local + Vec2(1.f, 0.f)) - at),
                glm::length(ToScreen(toScreen, local + Vec2(0.f, 1.f)) - at));
}

} // namespace engine::ui::PlaneProjection
