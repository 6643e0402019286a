#pragma once
// The colours the game's windows share, so a window of one screen reads like those of the others and a
// change of the look is made once.
#include "engine/math/Math.h"

namespace UI::Palette {

// The warm accent: advertisement buttons, selections, badges and rank plates.
inline constexpr engine::Color kAccent{0.98f, 0.62f, 0.12f, 1.f};
// The quiet button beside a main one ("No thanks", "Continue") and the menu's arrows.
inline constexpr engine::Color kSecondaryButton{0.22f, 0.27f, 0.36f, 0.95f};
// The dark veil a window lays over the scene behind it.
inline constexpr engine::Color kWindowVeil{0.02f, 0.04f, 0.08f, 0.82f};

} // namespace UI::Palette
