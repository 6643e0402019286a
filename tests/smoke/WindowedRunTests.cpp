// The windowed frame loop on SDL's offscreen driver: minimising pauses and restoring resumes the game,
// and screenshots are written when the game is ready, at the end of a budget, or after a time-out.
#if AIRSTRIKE_HAS_SDL
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlApplication.h"
#include "engine/ui/DefaultControls.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Scripts a windowed run from inside the game: at fixed update counts this component pushes SDL
// events, resizes the window or starts a sound, and it records updates and pauses. Tests set its
// optional fields and the run's options, call RunWindowed, then check the result, the counts, the
// log and the files written. Updates stop while the game is paused, so a second thread waits for
// an atomic flag and pushes the event that resumes it. The pointers are borrowed, and updates and
// pauses must be set before the run.
struct Recorder : Component {
    std::vector<bool>* pauses = nullptr;
    int* updates = nullptr;
    // Atomic because Update sets it on the game's thread while a helper thread polls it.
    std::atomic<bool>* minimised = nullptr;
    // Zero leaves the window's size alone.
    Vec2 resizeTo{0.f};
    // Window points from the top-left; a negative x means no click.
    Vec2 clickAt{-1.f};
    AudioSource* sound = nullptr;
    std::atomic<bool>* unfocused = nullptr;
    void Update() override {
        // Counted before the checks below, so the first update is number 1.
        ++*updates;
        if (sound && *updates == 1)
            sound->Play();
        if (unfocused && *updates == 2) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&e);
            // SDL_PushEvent copies the event, so the same one can be changed and pushed again. The
            // exposure is queued right behind the focus loss and is therefore met while the game
            // is paused; the flag is raised last, so the helper thread cannot queue its event
            // ahead of these two.
            e.window.event = SDL_WINDOWEVENT_EXPOSED;
            SDL_PushEvent(&e);
            *unfocused = true;
        }
        // Press and release are two updates apart, so the button is held for a while instead of
        // both arriving in one frame.
        if (clickAt.x >= 0.f && (*updates == 2 || *updates == 4)) {
            SDL_Event e{};
            e.type = *updates == 2 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(clickAt.x);
            e.button.y = static_cast<int>(clickAt.y);
            SDL_PushEvent(&e);
        }
        if (resizeTo.x > 0.f && *updates == 2)
            SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), static_cast<int>(resizeTo.x),
                              static_cast<int>(resizeTo.y));
        // The flag follows the push, which keeps the restoring event behind the minimising one in
        // the queue.
        if (minimised && *updates == 3) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            SDL_PushEvent(&e);
            *minimised = true;
        }
    }
    void OnApplicationPause(bool paused) override { pauses->push_back(paused); }
};

class WindowedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads these variables when it starts its video and audio, so they have to be set
        // before RunWindowed.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // A sound device that hears nothing, so runs are the same on machines with and without one.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("airstrike_run_" + std::to_string(getpid()));
        fs::create_directories(folder);
        recorder = engine.CreateGameObject("Recorder")->AddComponent<Recorder>();
        recorder->pauses = &pauses;
        recorder->updates = &updates;
        options.width = 64;
        options.height = 48;
        options.vsync = false;
    }
    void TearDown() override {
        // Tests below choose other audio drivers; clearing the variables keeps that choice from
        // reaching later tests in the process.
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        fs::remove_all(folder);
    }

    Engine engine;
    Recorder* recorder = nullptr;
    std::vector<bool> pauses;
    int updates = 0;
    WindowedOptions options;
    fs::path folder;
};

TEST_F(WindowedRunTest, MinimisingPausesTheGameAndItsClockUntilTheWindowIsRestored) {
    std::atomic<bool> minimised = false;
    recorder->minimised = &minimised;
    // The game cannot wake itself, as its updates stop while minimised. SDL allows events to be
    // pushed from another thread.
    std::thread restorer([&] {
        while (!minimised)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_RESTORED;
        SDL_PushEvent(&e);
    });
    options.frames = 10;
    const int result = RunWindowed(engine, options);
    // Joined before the first ASSERT, which returns from the test on failure: destroying a thread
    // that is still joinable would end the whole process.
    restorer.join();
    ASSERT_EQ(result, 0);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(updates, 10) << "no frame runs while paused, and the budget counts only frames that ran";
    // The restorer waits 300 ms, so counting the minimised time would push the clock past 0.25 s.
    EXPECT_LT(engine.time().unscaledTime, 0.25) << "the time spent minimised is not game time";
}

// A replay steps the window's frames by the recorded times rather than the wall clock's, and the window's
// own minimising must not reach the game then; a recorder hears every pause the window sends.
TEST_F(WindowedRunTest, AFrameStepHookSetsEachFramesTimeAndWindowPausesCanBeHeardOrKeptAway) {
    std::atomic<bool> minimised = false;
    recorder->minimised = &minimised;
    std::vector<float> measured;
    // The hook receives the measured time and its return value is used in its place: 0.01 for the
    // first frame, 0.02 for the second, up to 0.05.
    options.frameStep = [&](float wall) {
        measured.push_back(wall);
        return 0.01f * static_cast<float>(measured.size());
    };
    // No restorer is needed for this run, because minimising does not stop the frames.
    options.windowPausesGame = false;
    options.frames = 5;
    ASSERT_EQ(RunWindowed(engine, options), 0);
    EXPECT_EQ(measured.size(), 5u);
    EXPECT_NEAR(engine.time().unscaledTime, 0.15, 1e-6)
        << "0.01 + 0.02 + ... + 0.05, whatever the wall clock said";
    EXPECT_TRUE(pauses.empty()) << "minimising a replay's window does not pause its game";

    Engine second;
    auto* heard = second.CreateGameObject("Recorder")->AddComponent<Recorder>();
    std::vector<bool> sent, told;
    int frames = 0;
    heard->pauses = &sent;
    heard->updates = &frames;
    heard->minimised = &minimised;
    // The first run left the flag raised. It is lowered before the thread starts, or the restoring
    // event could come before the second window is minimised.
    minimised = false;
    std::thread restorer([&] {
        while (!minimised)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_RESTORED;
        SDL_PushEvent(&e);
    });
    WindowedOptions recorded = options;
    // The copied options still carry the first run's hook and its frame budget of 5; only the hook
    // is dropped, so this run goes by the wall clock.
    recorded.frameStep = nullptr;
    recorded.windowPausesGame = true;
    recorded.onApplicationPause = [&](bool paused) { told.push_back(paused); };
    ASSERT_EQ(RunWindowed(second, recorded), 0);
    restorer.join();
    EXPECT_EQ(sent, (std::vector<bool>{true, false}));
    // The runner's callback must hear the same pauses in the same order as the game's components.
    EXPECT_EQ(told, sent);
}

TEST_F(WindowedRunTest, AMouseClickInTheWindowPressesTheButtonUnderIt) {
    ui::Canvas* canvas = ui::Controls::RootCanvas(engine, "Canvas", Vec2(64.f, 48.f));
    // One canvas unit is one pixel in this mode, so the layout matches the 64 x 48 window.
    canvas->scaleMode = ui::Canvas::ScaleMode::ConstantPixelSize;
    ui::Button* left = ui::Controls::PushButton(canvas->transform(), "Left", "", Vec2(30.f, 48.f));
    // The buttons are 30 wide and sit at opposite edges: left covers x from 0 to 30, right from 34
    // to 64. A click at x = 55 can only meet the right one.
    ui::RectOf(*left)->Place(Vec2(0.f, 0.5f), Vec2(0.f, 0.5f), Vec2(0.f), Vec2(30.f, 48.f));
    ui::Button* right = ui::Controls::PushButton(canvas->transform(), "Right", "", Vec2(30.f, 48.f));
    ui::RectOf(*right)->Place(Vec2(1.f, 0.5f), Vec2(1.f, 0.5f), Vec2(0.f), Vec2(30.f, 48.f));
    int leftClicks = 0, rightClicks = 0;
    left->onClick.AddListener([&] { ++leftClicks; });
    right->onClick.AddListener([&] { ++rightClicks; });
    recorder->clickAt = Vec2(55.f, 10.f); // window points from the top-left: over the right button
    // The release is pushed in update 4, which leaves later frames for the click to arrive.
    options.frames = 8;
    ASSERT_EQ(RunWindowed(engine, options), 0);
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(leftClicks, 0);
    EXPECT_TRUE(Input::IsEditor()) << "the desktop build reads the mouse as its finger";
}

TEST_F(WindowedRunTest, ResizingTheWindowResizesTheScreenOfCamerasAndCanvases) {
    recorder->resizeTo = Vec2(80.f, 120.f);
    // The resize happens in update 2, so several frames remain for the new size to reach the
    // renderer and the input.
    options.frames = 6;
    ASSERT_EQ(RunWindowed(engine, options), 0);
    EXPECT_EQ(RenderSystem::Of(engine).ScreenWidth(), 80);
    EXPECT_EQ(RenderSystem::Of(engine).ScreenHeight(), 120);
    EXPECT_EQ(Input::Of(engine).ScreenSize(), Vec2(80.f, 120.f));
}

TEST_F(WindowedRunTest, TheScreenshotIsTakenOnceTheGameIsReadyAndEndsTheRun) {
    options.frames = 100;
    options.screenshotPath = (folder / "ready.png").string();
    // Ready from the sixth update on. With no settling time the picture belongs to that very
    // frame, and the run ends there, far short of its budget of 100.
    options.readyForScreenshot = [this] { return updates >= 6; };
    options.screenshotSettleSeconds = 0.0;
    EXPECT_EQ(RunWindowed(engine, options), 0);
    EXPECT_EQ(updates, 6);
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(options.screenshotPath.c_str(), &w, &h, &n, 3);
    ASSERT_NE(png, nullptr);
    stbi_image_free(png);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
}

TEST_F(WindowedRunTest, AScreenshotThatNeverBecomesReadyIsWrittenAtTheBudgetOrFailsAfterTheTimeOut) {
    options.screenshotPath = (folder / "budget.png").string();
    options.readyForScreenshot = [] { return false; };
    // The budget runs out before the game is ever ready, so the last frame is written with a
    // warning and the run still succeeds.
    options.frames = 4;
    {
        LogCapture log;
        EXPECT_EQ(RunWindowed(engine, options), 0) << "a frame budget asks for whatever the last frame shows";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "not ready"));
    }
    EXPECT_TRUE(fs::exists(options.screenshotPath));
    // Checked before the second run, which goes on adding to the same counter.
    EXPECT_EQ(updates, 4);

    // A negative count means no budget, which leaves the time-out below to end the run.
    options.frames = -1;
    options.screenshotPath = (folder / "late.png").string();
    options.screenshotTimeoutSeconds = 0.05;
    LogCapture log;
    EXPECT_EQ(RunWindowed(engine, options), 1) << "no budget: waiting in vain is a failure";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not ready"));
    // The late picture is written even though the run reports failure.
    EXPECT_TRUE(fs::exists(options.screenshotPath));
}

TEST_F(WindowedRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    options.frames = 2;
    // Neither parent folder exists, and the runner is expected to report that rather than create
    // them.
    options.screenshotPath = (folder / "no" / "such" / "folder.png").string();
    LogCapture log;
    EXPECT_EQ(RunWindowed(engine, options), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "folder.png"));
}

TEST_F(WindowedRunTest, AWindowedRunPlaysItsSoundThroughTheDeviceAndGoesSilentAfterwards) {
    // SDL's disk driver stands in for a device and writes down what would be heard.
    const fs::path heard = folder / "heard.raw";
    // Replaces the dummy driver from SetUp before the run opens its device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
    auto* source = recorder->gameObject().AddComponent<AudioSource>();
    ASSERT_TRUE(source->SetClip("upgrade_chime"));
    recorder->sound = source;
    // The device thread writes at its own pace; on a busy machine it may lag the frames, so the run
    // goes on until the chime is in the file (or a generous budget ends).
    auto loudestHeard = [&heard] {
        // Reads the file from the start on each call as raw float samples and returns the largest
        // magnitude. A sample only half written at the end fails the read and is left out; a
        // missing file gives 0.
        std::ifstream in(heard, std::ios::binary);
        float loudest = 0.f, sample = 0.f;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
            loudest = std::max(loudest, std::abs(sample));
        return loudest;
    };
    options.frames = 900;
    bool deviceInUse = false;
    int frame = 0;
    options.onFrame = [&] {
        // Remembered during the run, because the device's backend has been replaced by the silent
        // one when RunWindowed returns.
        deviceInUse = deviceInUse || AudioSystem::Of(engine).Backend().Name() == "SDL2 audio";
        // The whole file is read again each time, so only every tenth frame looks. 0.05 is the
        // level that tells the chime from silence.
        if (++frame % 10 == 0 && loudestHeard() > 0.05f)
            engine.RequestQuit();
    };
    ASSERT_EQ(RunWindowed(engine, options), 0);
    EXPECT_TRUE(deviceInUse) << "the windowed runner plays through SDL when a device opens";
    EXPECT_NE(AudioSystem::Of(engine).NullBackend(), nullptr) << "the device is let go when the run ends";
    ASSERT_TRUE(fs::exists(heard)) << "the device was fed";
    // Measured again after the run, so a run that merely used up its 900 frames without a chime
    // fails here.
    const float loudest = loudestHeard();
    EXPECT_GT(loudest, 0.05f) << "the chime is in what the device got, not silence";
}

TEST_F(WindowedRunTest, WithoutASoundDeviceTheRunGoesOnSilentAndSaysSoOnce) {
    // SDL knows no driver of this name, so opening a device fails on every machine.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    options.frames = 5;
    LogCapture log;
    ASSERT_EQ(RunWindowed(engine, options), 0);
    EXPECT_EQ(updates, 5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "without sound"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "one line says it, nothing else complains";
    EXPECT_NE(AudioSystem::Of(engine).NullBackend(), nullptr);

    // The driver is still the unknown one, but a run that asks for no sound has nothing to warn
    // about. A fresh capture is needed since the first already holds the warning.
    options.sound = false;
    LogCapture quiet;
    ASSERT_EQ(RunWindowed(engine, options), 0);
    EXPECT_FALSE(quiet.Contains(LogLevel::Warning, "without sound")) << "a run that asked for no sound";
}

TEST_F(WindowedRunTest, APausedWindowThatIsExposedAgainIsRedrawnWithoutMovingTheGameOn) {
    std::atomic<bool> unfocused = false;
    recorder->unfocused = &unfocused;
    // Focus comes back 300 ms after the loss, which leaves time for the exposure to be handled
    // during the pause.
    std::thread refocus([&] {
        while (!unfocused)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        SDL_PushEvent(&e);
    });
    options.frames = 4;
    LogCapture log;
    const int result = RunWindowed(engine, options);
    refocus.join();
    ASSERT_EQ(result, 0);
    // The redraw neither updates the game nor uses up any of the four frames.
    EXPECT_EQ(updates, 4);
    // One exposure was pushed, so one redraw is reported; a loop that kept drawing while paused
    // would report more.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "1 redraws while paused"));
}

} // namespace
#endif
