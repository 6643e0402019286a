// Frame rate of the busy level (BusyLevel.h: the fleet battle with its guns firing, diving submarines, 200
// loose pieces in the air, the bars and the HUD) drawn by the OpenGL renderer at 1280x720, once as it is,
// once with the game's night vision switched on, and once with it switched on and off again (the game
// then keeps a render scale of 0.9, so the scene is scaled up onto the window by the plain copy). Each timed
// frame is a whole game frame, drawn and presented as the windowed game presents it. Under Xvfb this measures
// Mesa's software rasteriser:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_render_busy_level
// Set AIRSTRIKE_BENCH_SCREENSHOT=file.png to keep a picture of the last frame (file-night.png for the
// night-vision run, file-night-off.png for the last), with AIRSTRIKE_BENCH_FRAMES=120 to picture the same
// moment in two builds. Repeatable instruction counts of the timed frames:
//   LP_NUM_THREADS=1 AIRSTRIKE_BENCH_FRAMES=20 xvfb-run -a -s "-screen 0 1280x1024x24" valgrind
//     --tool=callgrind --instr-atstart=no build/release/bench/bench_render_busy_level
#include <benchmark/benchmark.h>

#if AIRSTRIKE_HAS_SDL
#include "BusyLevel.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftHp.h"
#include "MyServices/NightVision/NightVisionService.h"
#include "RenderBench.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

#include <memory>
#include <string>

namespace {

// Fifty turrets bring the aircraft down within seconds, and the lose screen's veil would then be timed
// instead of the battle: its health is topped up before it runs out, so the hits and their red flashes
// go on as in the thick of a fight. Looked at every tenth frame: finding the aircraft walks the scene,
// which is not the renderer's cost.
void KeepAircraftFlying(engine::Engine& engine) {
    if (engine.time().frameCount % 10 != 0)
        return;
    auto* aircraft = engine.FindObjectOfType<GameplayCore::Aircraft>();
    auto* hp = aircraft ? aircraft->FindModule<GameplayCore::AircraftHp>() : nullptr;
    if (hp && hp->HpProgress() < 0.5f)
        hp->Init();
}

enum class NightVision { Never, On, SwitchedOff };

void RenderBusyLevel(benchmark::State& state, NightVision nightVision) {
    using namespace engine;
    std::string error;
    SdlWindow* window = renderbench::SharedWindow("Air Strike busy level", error);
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
    auto* service = Infrastructure::AllServices::Container().Single<MyServices::NightVisionService>();
    if (nightVision != NightVision::Never)
        service->ChangeNightVision();
    if (nightVision == NightVision::SwitchedOff)
        service->ChangeNightVision();
    // Warm up: uploads, glyph baking, particles reaching their steady count.
    auto frame = [&level, &engine] {
        KeepAircraftFlying(engine);
        level.Frame();
    };
    for (int i = 0; i < 60; ++i) {
        frame();
        window->Swap();
    }
    renderbench::TimeFrames(state, *window, *renderer, frame, hook);
    const char* suffix = nightVision == NightVision::On            ? "-night"
                         : nightVision == NightVision::SwitchedOff ? "-night-off"
                                                                   : "";
    if (const std::string path = renderbench::ScreenshotPath(std::string(suffix)); !path.empty())
        renderbench::WriteScreenshot(state, *window, path, frame);
    hook->Detach();
}

void BM_RenderBusyLevel(benchmark::State& state) {
    RenderBusyLevel(state, NightVision::Never);
}
void BM_RenderBusyLevelNightVision(benchmark::State& state) {
    RenderBusyLevel(state, NightVision::On);
}
void BM_RenderBusyLevelNightVisionOff(benchmark::State& state) {
    RenderBusyLevel(state, NightVision::SwitchedOff);
}

} // namespace

BENCHMARK(BM_RenderBusyLevel)->Apply(renderbench::TimedRuns);
BENCHMARK(BM_RenderBusyLevelNightVision)->Apply(renderbench::TimedRuns);
BENCHMARK(BM_RenderBusyLevelNightVisionOff)->Apply(renderbench::TimedRuns);

#else

void BM_RenderBusyLevel(benchmark::State& state) {
    for (auto _ : state)
        state.SkipWithError("built without the SDL/OpenGL backends (AIRSTRIKE_WINDOWED=OFF)");
}
BENCHMARK(BM_RenderBusyLevel);

#endif
