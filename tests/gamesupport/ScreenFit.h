#pragma once
// Whether what a window shows fits the screen: the screen sizes a layout must survive, switching the game to
// one of them, and the texts and controls that poke out of it.
#include "GameHarness.h"

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace testing_support {

// Upright phones, landscape phones and desktop windows, the sizes players meet most.
inline const std::vector<engine::Vec2> kCommonScreenSizes = {
    engine::Vec2(540, 960), engine::Vec2(720, 1280), engine::Vec2(1280, 720), engine::Vec2(1920, 1080),
    engine::Vec2(800, 600)};

// Gives the input and the renderer a screen of `size`; the layout follows on the next frames.
void ResizeScreen(GameHarness& game, engine::Vec2 size);

// Every text and control (button, switch, slider, field) shown under `root` that pokes out of a screen of
// `size` by more than a point, each named with its screen rectangle.
std::vector<std::string> ShownOutsideScreen(const engine::Transform& root, engine::Vec2 size);

} // namespace testing_support
