#pragma once
// What the OpenGL renderer benchmarks share: one window for every run of a binary, the timed frame loop
// with the renderer's counters, and the optional picture of the last frame. Only for builds with the
// SDL/OpenGL backends.
//
// Comparing two builds: AIRSTRIKE_BENCH_FRAMES=N times exactly N frames instead of three seconds' worth, so
// both pictures show the same moment of the scene. Under valgrind's callgrind with --instr-atstart=no only
// the timed frames are counted (LP_NUM_THREADS=1 keeps the rasteriser's counts repeatable).
#include "engine/render/sdl/GlRenderer.h"
#include "engine/render/sdl/Screenshot.h"
#include "engine/render/sdl/SdlWindow.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace renderbench {

constexpr int kRenderWidth = 1280;
constexpr int kRenderHeight = 720;

// CPU seconds the whole process (the rasteriser's worker threads included) has used so far: unlike wall
// time it does not grow when other programs compete for the cores.
inline double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One window for all runs of the binary: opening a context per run would dominate short runs. The title
// of the first call names it. Null with the reason in `error` when no display can be opened.
inline engine::SdlWindow* SharedWindow(const char* title, std::string& error) {
    static std::unique_ptr<engine::SdlWindow> window;
    static std::string openError;
    if (!window && openError.empty()) {
        auto w = std::make_unique<engine::SdlWindow>();
        engine::SdlWindow::Settings settings;
        settings.title = title;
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

// How every renderer benchmark runs: three seconds of frames, or the number AIRSTRIKE_BENCH_FRAMES asks for.
inline void TimedRuns(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime();
    const char* frames = std::getenv("AIRSTRIKE_BENCH_FRAMES");
    const long count = frames ? std::strtol(frames, nullptr, 10) : 0;
    if (count > 0)
        b->Iterations(count);
    else
        b->MinTime(3.0);
}

// The timed loop: each iteration is one whole frame, drawn, swapped and finished. Reports the frame rate,
// the process's CPU time per frame and the renderer's counters of the last frame. With the engine's
// render hook the frames are presented as the windowed game presents them when it runs behind its
// target rate: each one when the next is drawn, after the next one's update (see GlRenderHook); the
// last one is presented and finished after the loop.
template <class Frame>
void TimeFrames(benchmark::State& state, engine::SdlWindow& window, const engine::GlRenderer& renderer,
                Frame&& frame, engine::GlRenderHook* hook = nullptr) {
    if (hook)
        hook->SetPresenter([&window] { window.Swap(); });
    const double cpuBefore = ProcessCpuSeconds();
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state) {
        frame();
        if (!hook) {
            window.Swap();
            glFinish();
        }
    }
    if (hook) {
        hook->SetPresenter(nullptr);
        glFinish();
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    const double cpuPerFrame =
        (ProcessCpuSeconds() - cpuBefore) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const auto& stats = renderer.LastFrame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_ms_per_frame"] = cpuPerFrame * 1e3;
    state.counters["mesh_items"] = stats.meshItems;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["particles"] = stats.particles;
    state.counters["ui_triangles"] = stats.uiTriangles;
}

// Where the picture goes: AIRSTRIKE_BENCH_SCREENSHOT as it stands, or with `suffix` ("-night" for the
// night-vision run) before its ending. Empty when the variable is not set or empty.
inline std::string ScreenshotPath(const std::string& suffix) {
    const char* path = std::getenv("AIRSTRIKE_BENCH_SCREENSHOT");
    if (!path || !*path)
        return {};
    std::string out = path;
    const size_t dot = out.rfind('.');
    out.insert(dot == std::string::npos ? out.size() : dot, suffix);
    return out;
}
inline std::string ScreenshotPath(bool nightVision) {
    return ScreenshotPath(std::string(nightVision ? "-night" : ""));
}

// Draws one more frame and writes the back buffer to `path` before it is swapped away.
template <class Frame>
void WriteScreenshot(benchmark::State& state, engine::SdlWindow& window, const std::string& path,
                     Frame&& frame) {
    frame();
    std::string writeError;
    if (!engine::gl::WritePng(engine::gl::CaptureBackBuffer(window.DrawableWidth(), window.DrawableHeight()),
                              path, writeError))
        state.SkipWithError(("screenshot: " + writeError).c_str());
    window.Swap();
}

} // namespace renderbench
