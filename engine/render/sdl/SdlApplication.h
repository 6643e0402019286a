#pragma once
#include "engine/core/Engine.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct WindowedOptions {
    // Window size in points; portrait like a phone unless asked otherwise.
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Air Strike";
    // Play the mix through the default sound device for the run (the audio system goes back to the
    // silent null backend when the run ends). Without a device the game runs on silent.
    bool sound = true;
    // When set, a PNG of a frame is written here and the run ends: once readyForScreenshot() has been
    // true for `screenshotSettleSeconds` of engine time (window fades finish), or at the last frame of a
    // frame or time budget, or after `screenshotTimeoutSeconds` when the ready signal never comes.
    std::string screenshotPath;
    std::function<bool()> readyForScreenshot;
    double screenshotSettleSeconds = 1.0;
    double screenshotTimeoutSeconds = 60.0;
    // Take the picture when the frame or time budget ends instead (a level some seconds in).
    bool screenshotAtBudgetEnd = false;
    // Budgets; negative for none.
    int64_t frames = -1;
    double seconds = -1.0;
    // After every frame (before it is shown).
    std::function<void()> onFrame;
    // Just before every frame, with the time the wall clock measured since the previous one; the engine
    // steps by what it returns. A replay steps by the recorded times instead.
    std::function<float(float measured)> frameStep;
    // Told whenever minimising or focus pauses or resumes the game (a recorder writes it down).
    std::function<void(bool paused)> onApplicationPause;
    // False during a replay: the window's own minimising and focus changes do not reach the game (the
    // recording's pauses play instead).
    bool windowPausesGame = true;
};

// Runs the engine in a window until the player quits, the game asks to quit, a budget ends or the
// screenshot is written: opens the window and its OpenGL 3.3 context, feeds SDL's input to the engine,
// draws every frame, paces frames to the engine's target frame rate (with vsync when the driver offers
// it), plays sound through SDL while it lasts and reports minimising and focus changes as application pauses.
// Quitting is not sent as a pause here: the caller does that once for every kind of run.
//
// Returns 0 on a normal end; 1 with a logged reason when no window or context can be had, the
// renderer cannot start, or the screenshot cannot be written or never became ready.
int RunWindowed(Engine& engine, const WindowedOptions& options);

} // namespace engine
