#pragma once
// What the end-to-end tests do with the player's finger: start the game into its menu, tap a named widget
// that must be reachable, press for an advertisement and sit through it. Failures are reported through
// gtest; a caller that must stop on them wraps the call in ASSERT_NO_FATAL_FAILURE.
#include "GameHarness.h"

#include "engine/input/ScriptedInput.h"

#include <string>

namespace testing_support {

// Boots the game, waits for the menu state, attaches a scripted `pointer` to `driver`, and waits until
// `readyWidget` can be tapped (the loading curtain has lifted). The caller lets the menu settle after.
void BootIntoMenu(GameHarness& game, engine::ScriptedInput*& driver, const std::string& readyWidget,
                  engine::ScriptedInput::Pointer pointer = engine::ScriptedInput::Pointer::Auto);

// Taps the widget at `path`, which must be reachable by a finger, and steps the frames the press takes.
void TapReachable(GameHarness& game, engine::ScriptedInput& driver, const std::string& path);

// Presses `path` until an advertisement is up: the next one takes a while to load after one was shown.
void PressForAdvertisement(GameHarness& game, engine::ScriptedInput& driver, const std::string& path);

// Steps until the advertisement on show has earned its reward.
void WaitForAdvertisementReward(GameHarness& game);

// Whether the widget at `path` is on screen.
bool WidgetShown(GameHarness& game, const std::string& path);

} // namespace testing_support
