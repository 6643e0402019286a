// Frame rate of the busy level (BusyLevel.h: the fleet battle with its guns firing, diving submarines, 200
// loose pieces in the air, the bars and the HUD) drawn by the OpenGL renderer at 1280x720, once as it is
// and once with the game's night vision switched on. Each timed frame is a whole game frame, drawn and
// finished. Under Xvfb this measures Mesa's software rasteriser:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_render_busy_level
// Set AIRSTRIKE_BENCH_SCREENSHOT=file.png to keep a picture of the last frame (file-night.png for the
// night-vision run).
#include <benchmark/benchmark.h>

#if AIRSTRIKE_HAS_SDL
#include "BusyLevel.h"
#include "MyServices/NightVision/NightVisionService.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/GlRenderer.h"
#include "engine/render/sdl/Screenshot.h"
#include "engine/render/sdl/SdlWindow.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kRenderWidth = 1280;
constexpr int kRenderHeight = 720;

// CPU seconds of the whole process, the rasteriser's worker threads included.
double RenderBenchProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One window for both runs: opening a context per run would dominate.
engine::SdlWindow* BusyRenderWindow(std::string& error) {
    static std::unique_ptr<engine::SdlWindow> window;
    static std::string openError;
    if (!window && openError.empty()) {
        auto w = std::make_unique<engine::SdlWindow>();
        engine::SdlWindow::Settings settings;
        settings.title = "Air Strike busy level";
        settings.width = kRenderWidth;
        settings.height = kRenderHeight;
        settings.vsync = false;
        if (w->Open(settings))
            window = std::move(w);
        else
            openError = w->Error();
    }
    error = openError;
    return window.get();
}

void RenderBusyLevel(benchmark::State& state, bool nightVision) {
    using namespace engine;
    std::string error;
    SdlWindow* window = BusyRenderWindow(error);
    if (!window) {
        state.SkipWithError(("no OpenGL window (run under xvfb-run): " + error).c_str());
        return;
    }
    const int w = window->DrawableWidth();
    const int h = window->DrawableHeight();
    // The UI and the cameras see the window's size from the start, as in a windowed run.
    busybench::BusyLevel level(12, [w, h](Engine& engine) {
        Input::Of(engine).SetScreenSize(Vec2(static_cast<float>(w), static_cast<float>(h)));
        RenderSystem::Of(engine).SetScreenSize(w, h);
    });
    Engine& engine = level.Engine();
    auto renderer = std::make_unique<GlRenderer>();
    if (!renderer->Init(error)) {
        state.SkipWithError(("renderer did not start: " + error).c_str());
        return;
    }
    GlRenderHook* hook = engine.GetSystem<GlRenderHook>();
    if (!hook)
        hook = &engine.AddSystem<GlRenderHook>(engine);
    hook->Attach(renderer.get(), w, h);
    if (nightVision)
        Infrastructure::AllServices::Container()
            .Single<MyServices::NightVisionService>()
            ->ChangeNightVision();
    // Warm up: uploads, glyph baking, particles reaching their steady count.
    for (int i = 0; i < 60; ++i) {
        level.Frame();
        window->Swap();
    }
    const double cpuBefore = RenderBenchProcessCpuSeconds();
    for (auto _ : state) {
        level.Frame();
        window->Swap();
        glFinish();
    }
    const double cpuPerFrame = (RenderBenchProcessCpuSeconds() - cpuBefore) /
                               static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const auto& frame = renderer->LastFrame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_ms_per_frame"] = cpuPerFrame * 1e3;
    state.counters["mesh_items"] = frame.meshItems;
    state.counters["draw_calls"] = frame.drawCalls;
    state.counters["particles"] = frame.particles;
    state.counters["ui_triangles"] = frame.uiTriangles;
    if (const char* path = std::getenv("AIRSTRIKE_BENCH_SCREENSHOT")) {
        std::string out = path;
        if (nightVision) {
            const size_t dot = out.rfind('.');
            out.insert(dot == std::string::npos ? out.size() : dot, "-night");
        }
        level.Frame();
        std::string writeError;
        if (!gl::WritePng(gl::CaptureBackBuffer(w, h), out, writeError))
            state.SkipWithError(("screenshot: " + writeError).c_str());
        window->Swap();
    }
    hook->Detach();
}

void BM_RenderBusyLevel(benchmark::State& state) {
    RenderBusyLevel(state, false);
}
void BM_RenderBusyLevelNightVision(benchmark::State& state) {
    RenderBusyLevel(state, true);
}

} // namespace

BENCHMARK(BM_RenderBusyLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_RenderBusyLevelNightVision)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

#else

void BM_RenderBusyLevel(benchmark::State& state) {
    for (auto _ : state)
        state.SkipWithError("built without the SDL/OpenGL backends (AIRSTRIKE_WINDOWED=OFF)");
}
BENCHMARK(BM_RenderBusyLevel);

#endif
