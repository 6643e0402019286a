// A battle at its busiest, headless (the level itself: BusyLevel.h). The timed part is whole engine frames
// on the fixed 60 Hz step: physics, gameplay, routines and tweens, the world-space bars and the HUD. The
// counters give each step's share of the frame (physics, update = the game's per-frame work, routines =
// routines and tweens, ui = pointer routing and layout) and the process's peak resident memory.
//
//   BM_BusyLevelFrame/12    the busy frame: 12 ships, 52 turrets, 3 submarines, 200 pieces
//   BM_BusyLevelFrame/10,100,500  the same kind of level at other sizes, to see how the cost scales
//
//   cmake --build --preset release --target bench_busy_level && build/release/bench/bench_busy_level
#include "BusyLevel.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BusyLevelFrame(benchmark::State& state) {
    const int ships = static_cast<int>(state.range(0));
    busybench::BusyLevel level(ships);
    const int shipsAtStart = level.Ships();
    engine::Engine& engine = level.Engine();
    engine.SetMeasureFrameSteps(true);
    engine.ResetStepTimes();
    for (auto _ : state)
        level.Frame();
    engine.SetMeasureFrameSteps(false);
    const engine::FrameStepTimes& times = engine.StepTimes();
    double total = 0.0;
    for (double s : times.seconds)
        total += s;
    auto share = [&](std::initializer_list<engine::FrameStepTimes::Step> steps) {
        double s = 0.0;
        for (auto step : steps)
            s += times.seconds[step];
        return total > 0.0 ? s / total : 0.0;
    };
    using S = engine::FrameStepTimes;
    state.counters["ships"] = ships;
    state.counters["afloat_at_start"] = shipsAtStart;
    state.counters["afloat_at_end"] = level.Ships();
    state.counters["physics"] = share({S::Physics});
    state.counters["update"] = share({S::Update, S::LateUpdate, S::Scene, S::Destroy});
    state.counters["routines"] = share({S::Routines});
    state.counters["ui"] = share({S::Input, S::UILayout});
    state.counters["other"] = share({S::Effects, S::Camera, S::Audio, S::Draw});
    state.counters["peak_rss_mb"] = busybench::PeakRssMegabytes();
}
BENCHMARK(BM_BusyLevelFrame)->Arg(12)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
