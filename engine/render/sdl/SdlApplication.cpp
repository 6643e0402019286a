#include "engine/render/sdl/SdlApplication.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/GlRenderer.h"
#include "engine/render/sdl/Screenshot.h"
#include "engine/render/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// How long a paused (minimised or unfocused) window sleeps between looks at its events.
constexpr int kPausedWaitMs = 100;
// Sleeping is coarse; the last stretch before a frame's deadline is waited out by yielding.
constexpr auto kSleepMargin = std::chrono::microseconds(1500);
// With vsync, the clock's cap allows frames this much of the target period apart.
constexpr double kVsyncCapShare = 0.95;

void WaitUntil(Clock::time_point deadline) {
    const auto now = Clock::now();
    if (deadline - now > kSleepMargin)
        std::this_thread::sleep_until(deadline - kSleepMargin);
    while (Clock::now() < deadline)
        std::this_thread::yield();
}

// One windowed run: the window, the renderer and the input backend wired into the engine, undone in
// reverse when the run ends so the engine can carry on (or shut down) without them.
class WindowedRun {
public:
    WindowedRun(Engine& engine, const WindowedOptions& options) : _engine(engine), _options(options) {}
    ~WindowedRun() { Unwire(); }

    int Run();

private:
    bool Open();
    void Wire();
    void Unwire();
    void ApplySize();
    void HandleEvents();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void UpdatePause();
    // After a frame: decides about the screenshot; false ends the run.
    bool AfterFrame();
    bool WriteScreenshot();
    bool BudgetSpent() const;
    void Pace(Clock::time_point frameStart);

    Engine& _engine;
    const WindowedOptions& _options;
    SdlWindow _window;
    std::unique_ptr<GlRenderer> _renderer;
    GlRenderHook* _hook = nullptr;
    SdlInput* _input = nullptr;
    bool _quit = false;
    bool _soundWired = false;
    bool _redraw = false;
    int64_t _redraws = 0;
    bool _minimized = false;
    bool _focused = true;
    bool _paused = false;
    bool _focusPauses = true;
    int64_t _frames = 0;
    int _pacedTarget = 0;
    int _pacedRefresh = -1;
    double _readySince = -1.0;
    int _result = 0;
};

bool WindowedRun::Open() {
    SdlWindow::Settings settings;
    settings.title = _options.title;
    settings.width = _options.width > 0 ? _options.width : 540;
    settings.height = _options.height > 0 ? _options.height : 960;
    settings.fullscreen = _options.fullscreen;
    settings.vsync = _options.vsync;
    if (!_window.Open(settings)) {
        Log::Error("Window: {0}", _window.Error());
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    Log::Info("Window: {0}x{1} pixels through {2} on {3}{4}", _window.DrawableWidth(),
              _window.DrawableHeight(), driver ? driver : "an unknown video driver",
              _window.DescribeContext(), _window.VsyncActive() ? ", vsync on" : "");
    _renderer = std::make_unique<GlRenderer>();
    std::string error;
    if (!_renderer->Init(error)) {
        Log::Error("Renderer: cannot start: {0}", error);
        _renderer.reset();
        return false;
    }
    return true;
}

void WindowedRun::Wire() {
    _hook = _engine.GetSystem<GlRenderHook>();
    if (!_hook)
        _hook = &_engine.AddSystem<GlRenderHook>(_engine);
    _hook->Attach(_renderer.get(), _window.DrawableWidth(), _window.DrawableHeight());
    _hook->SetPresenter([this] { _window.Swap(); });
    Input& input = Input::Of(_engine);
    // The desktop build: the game reads the left mouse button as its finger.
    input.SetEditor(true);
    _input = static_cast<SdlInput*>(&input.AddBackend(std::make_unique<SdlInput>()));
    ApplySize();
    // A machine without a sound device keeps the null backend; UseBackend says so once in the log.
    if (_options.sound) {
        _soundWired = true;
        AudioSystem::Of(_engine).UseBackend(std::make_unique<SdlAudioBackend>());
    }
}

void WindowedRun::Unwire() {
    if (_hook)
        _hook->Detach();
    _hook = nullptr;
    if (_input)
        Input::Of(_engine).RemoveBackend(_input);
    _input = nullptr;
    // The device thread stops before the window (and SDL) go.
    if (_soundWired)
        AudioSystem::Of(_engine).UseSilence();
    _soundWired = false;
    _renderer.reset();
}

void WindowedRun::ApplySize() {
    _window.UpdateSizes();
    const int w = _window.DrawableWidth();
    const int h = _window.DrawableHeight();
    if (w <= 0 || h <= 0)
        return;
    const Vec2 pixels(static_cast<float>(w), static_cast<float>(h));
    _input->SetWindowSize(
        Vec2(static_cast<float>(_window.WindowWidth()), static_cast<float>(_window.WindowHeight())), pixels);
    // The UI scales its canvases by the input's screen, cameras by the render model's: both follow the
    // window.
    Input::Of(_engine).SetScreenSize(pixels);
    RenderSystem::Of(_engine).SetScreenSize(w, h);
    _hook->Resize(w, h);
}

void WindowedRun::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        ApplySize();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        _minimized = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        _minimized = false;
        ApplySize();
        _redraw = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // The window system threw the picture away; a paused game must still show its last frame.
        _redraw = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        _focused = false;
        // Releases made outside the window never arrive; a held finger must not stay held.
        _input->ReleaseAll();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        _focused = true;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        _quit = true;
        break;
    default:
        break;
    }
}

void WindowedRun::HandleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            _quit = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event.window);
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
            _window.ToggleFullscreen();
            ApplySize();
        } else {
            _input->Handle(event);
        }
    }
    UpdatePause();
}

void WindowedRun::UpdatePause() {
    const bool paused = _options.windowPausesGame && (_minimized || (_focusPauses && !_focused));
    if (paused == _paused)
        return;
    _paused = paused;
    if (_options.onApplicationPause)
        _options.onApplicationPause(paused);
    // As on a phone: the game hears about it (and saves) and its clock stands still meanwhile.
    _engine.SendApplicationPause(paused);
}

void WindowedRun::Pace(Clock::time_point frameStart) {
    const int target = _engine.time().targetFrameRate;
    const int refresh = _window.RefreshRate();
    if (_options.vsync && (target != _pacedTarget || refresh != _pacedRefresh)) {
        _pacedTarget = target;
        _pacedRefresh = refresh;
        // On a display faster than the target, swap every n-th refresh so frames stay evenly spaced
        // (a 144 Hz screen shows 72 frames a second rather than an uneven 60).
        const int interval =
            target > 0 && refresh > target ? std::max(1, (refresh + target / 2) / target) : 1;
        if (!_window.SetSwapInterval(interval))
            _window.SetSwapInterval(1);
    }
    if (target <= 0)
        return;
    // A frame already drawn in full is presented before the wait: deferring it would only show it later.
    // One the driver is still drawing stays waiting, so the next frame's update runs beside it.
    const double period = 1.0 / target;
    const double cap = _window.VsyncActive() ? period * kVsyncCapShare : period;
    const auto deadline =
        frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(cap));
    if (Clock::now() < deadline && _hook->FrameFinished())
        _hook->Present();
    // The clock still caps the rate, for drivers that ignore the swap interval (Xvfb); with a working
    // vsync the cap sits a little above the display's pace so it never costs a refresh.
    WaitUntil(deadline);
}

bool WindowedRun::BudgetSpent() const {
    if (_options.frames >= 0 && _frames >= _options.frames)
        return true;
    return _options.seconds >= 0 && _engine.time().unscaledTime + 1e-9 >= _options.seconds;
}

bool WindowedRun::WriteScreenshot() {
    const gl::Capture capture = gl::CaptureBackBuffer(_window.DrawableWidth(), _window.DrawableHeight());
    std::string error;
    if (!gl::WritePng(capture, _options.screenshotPath, error)) {
        Log::Error("Screenshot: cannot write '{0}': {1}", _options.screenshotPath, error);
        return false;
    }
    Log::Info("Screenshot: wrote '{0}' ({1}x{2}) at frame {3}", _options.screenshotPath, capture.width,
              capture.height, _engine.time().frameCount);
    for (const gl::UiLayerReport& layer : _renderer->LayerReport())
        Log::Info("Screenshot layer '{0}' at {1},{2} size {3}x{4}: {5} shapes, {6} glyphs, opacity {7:.2f}",
                  layer.path, static_cast<int>(layer.screenRect.x), static_cast<int>(layer.screenRect.y),
                  static_cast<int>(layer.screenRect.width), static_cast<int>(layer.screenRect.height),
                  layer.shapes, layer.glyphs, layer.opacity);
    return true;
}

bool WindowedRun::AfterFrame() {
    const bool spent = BudgetSpent() || _engine.QuitRequested();
    if (_options.screenshotPath.empty())
        return !spent;
    if (_options.screenshotAtBudgetEnd) {
        if (!spent)
            return true;
        if (!WriteScreenshot())
            _result = 1;
        return false;
    }
    const double now = _engine.time().unscaledTime;
    const bool ready = _options.readyForScreenshot ? _options.readyForScreenshot() : true;
    if (ready && _readySince < 0)
        _readySince = now;
    const bool settled = _readySince >= 0 && now - _readySince >= _options.screenshotSettleSeconds;
    const bool timedOut = _readySince < 0 && now >= _options.screenshotTimeoutSeconds;
    if (!settled && !spent && !timedOut)
        return true;
    if (timedOut)
        Log::Error("Screenshot: the game was not ready for it within {0:.1f} s; writing the frame as it is",
                   now);
    else if (!settled)
        Log::Warning("Screenshot: the game was not ready for it after {0:.1f} s; writing the frame as it is",
                     now);
    if (!WriteScreenshot() || timedOut)
        _result = 1;
    return false;
}

int WindowedRun::Run() {
    if (!Open())
        return 1;
    Wire();
    _focusPauses = _options.screenshotPath.empty();
    auto last = Clock::now();
    for (;;) {
        HandleEvents();
        if (_quit || _engine.QuitRequested())
            break;
        if (_paused) {
            // A restored but unfocused window stays paused: draw the frame as it stands, without
            // moving the game on, rather than leaving it black until it gets focus.
            if (_redraw && !_minimized) {
                _hook->Draw();
                _hook->Present();
                ++_redraws;
            }
            _redraw = false;
            SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
            // The time spent paused is not game time.
            last = Clock::now();
            continue;
        }
        const auto start = Clock::now();
        float delta = std::chrono::duration<float>(start - last).count();
        last = start;
        if (_options.frameStep)
            delta = _options.frameStep(delta);
        if (!_options.screenshotPath.empty())
            _renderer->RequestLayerReport();
        _engine.RunFrame(delta);
        ++_frames;
        if (_options.onFrame)
            _options.onFrame();
        // The frame is presented when the next one is drawn (see GlRenderHook), or before waiting for
        // the frame's time to come round.
        if (!AfterFrame()) {
            _hook->Present();
            break;
        }
        Pace(start);
    }
    if (_redraws > 0)
        Log::Info("Window: closed after {0} frames and {1} redraws while paused", _frames, _redraws);
    else
        Log::Info("Window: closed after {0} frames", _frames);
    return _result;
}

} // namespace

int RunWindowed(Engine& engine, const WindowedOptions& options) {
    WindowedRun run(engine, options);
    return run.Run();
}

} // namespace engine
