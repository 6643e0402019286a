#pragma once
#include "engine/math/Math.h"
#include "engine/ui/UIRect.h"

#include <array>

namespace engine::ui {

// The map from a UI element's own plane (z = 0) to screen pixels. For screen-space UI it is affine; for
// a world-space canvas it also holds the camera's projection, so points are homogeneous and divided by
// their w. A plane maps to the screen by a 3 x 3 homography, which makes the inverse (a screen point
// back onto the element) exact: the same answer as casting the camera ray and meeting the plane.
namespace PlaneProjection {

// Smallest w of a point that counts as in front of the camera.
constexpr float kMinW = 1e-5f;

// The screen point of `local`; `w` (when asked) is its homogeneous weight, 1 for screen-space UI.
Vec2 ToScreen(const Mat4& toScreen, Vec2 local, float* w = nullptr);
// The corners of `r` on screen (lower-left, upper-left, upper-right, lower-right); false when any lies
// behind the camera (the element is then not drawn and not touched).
bool Corners(const Mat4& toScreen, const Rect& r, std::array<Vec2, 4>& out);
// The axis-aligned box round four corners.
Rect Bounds(const std::array<Vec2, 4>& corners);
// The point of the plane under `screen`; false when the plane is seen edge-on or the point lies behind
// the camera.
bool ToLocal(const Mat4& toScreen, Vec2 screen, Vec2& local);
// Screen pixels per unit of the plane along its axes at `local` (the canvas scale on screen).
Vec2 PixelsPerUnit(const Mat4& toScreen, Vec2 local);

} // namespace PlaneProjection
} // namespace engine::ui
