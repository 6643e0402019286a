// Headless start-up: from a fresh engine to the menu state, on the virtual clock's fixed step. The
// fixed waits of the flow (the 200 ms before the menu loads, the 100 ms start-up poll) are clock time,
// not work, so the figure is the CPU spent to get there.
#include "Global/GlobalVariables.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameBootstrapper.h"
#include "Infrastructure/GameSetup.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/States/MenuState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Settings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

void BM_HeadlessStartupToMenu(benchmark::State& state) {
    char pattern[] = "/tmp/airstrike-bench-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    engine::DataFolder::Override(dir);
    engine::Log::SetConsoleEnabled(false);
    int frames = 0;
    for (auto _ : state) {
        engine::Settings::Reload();
        Infrastructure::AllServices::Container().ResetForTests();
        Global::GlobalVariables::ResetForTests();
        engine::Engine engine;
        Infrastructure::SetupGame(engine);
        Infrastructure::StartGame(engine);
        frames = 0;
        for (; frames < 600; ++frames) {
            engine.RunFrame(1.f / 60.f);
            auto* b = Infrastructure::GameBootstrapper::instance;
            if (b && b->GetGameStateMachine() &&
                dynamic_cast<Infrastructure::MenuState*>(b->GetGameStateMachine()->ActiveState()))
                break;
        }
        Infrastructure::StopToolkit();
    }
    state.counters["frames"] = frames;
    Infrastructure::AllServices::Container().ResetForTests();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartupToMenu)->Unit(benchmark::kMillisecond);

} // namespace
