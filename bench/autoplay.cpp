// The bot playing the shipped levels headless, in-process, as `airstrike --headless --autoplay N` does:
// the game boots with a fresh save, the bot starts operations from the menu, flies, strikes, leaves the
// end screens, and the run ends when it has played N levels. Measured on the thread's CPU clock against
// the game clock, so the figure is "multiples of real time on one core" whatever else the machine runs.
//
//   BM_Autoplay/5     headless speed over five levels
//   BM_Autoplay/50    fifty levels in a row: peak resident memory, and how much the resident set grew
//                     from the end of the fifth level to the end of the fiftieth (it must not grow)
//
//   cmake --build --preset release --target bench_autoplay && build/release/bench/bench_autoplay
#include "AutoplayBot.h"
#include "Global/GlobalVariables.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameSetup.h"
#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr float kAutoplayStep = 1.f / 60.f;
// Game seconds a level may take at most before the run is called stuck.
constexpr double kSecondsPerLevelAtMost = 600.0;

double AutoplayCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_Autoplay(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    for (auto _ : state) {
        char pattern[] = "/tmp/airstrike-autoplay-XXXXXX";
        if (!mkdtemp(pattern)) {
            state.SkipWithError("cannot create a temporary folder");
            return;
        }
        const std::string dir = pattern;
        engine::Resources::SetContentFolder(AIRSTRIKE_CONTENT_DIR);
        engine::DataFolder::Override(dir);
        engine::Log::SetConsoleEnabled(false);
        engine::Settings::Reload();
        Infrastructure::AllServices::Container().ResetForTests();
        Global::GlobalVariables::ResetForTests();
        engine::Random::Shared().Seed(1);
        double seconds = 0.0, cpu = 0.0, rssAtFifth = 0.0, rssAtEnd = 0.0;
        int played = 0;
        bool stuck = false;
        {
            auto engine = std::make_unique<engine::Engine>();
            Infrastructure::SetupGame(*engine);
            engine::AdService::Of(*engine).SetCloseWhenCountdownEnds(true);
            if (!Infrastructure::StartGame(*engine)) {
                state.SkipWithError("the game did not start");
                return;
            }
            app::AutoplayBot bot(levels, 1);
            const double start = engine->time().unscaledTime;
            const double cpuStart = AutoplayCpuSeconds();
            int seen = 0;
            while (!bot.Finished()) {
                engine->RunFrame(kAutoplayStep);
                bot.Tick(*engine);
                if (bot.LevelsEntered() != seen) {
                    // A level has just begun: the one before it is over.
                    seen = bot.LevelsEntered();
                    if (seen == 6)
                        rssAtFifth = ResidentMegabytes();
                }
                if (engine->time().unscaledTime - start > kSecondsPerLevelAtMost * (levels + 1)) {
                    stuck = true;
                    break;
                }
            }
            cpu = AutoplayCpuSeconds() - cpuStart;
            rssAtEnd = ResidentMegabytes();
            seconds = engine->time().unscaledTime - start;
            played = static_cast<int>(bot.Played().size());
            Infrastructure::StopToolkit();
        }
        Infrastructure::AllServices::Container().ResetForTests();
        Global::GlobalVariables::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        if (stuck) {
            state.SkipWithError("the bot did not get through its levels");
            return;
        }
        state.counters["levels"] = played;
        state.counters["game_seconds"] = seconds;
        state.counters["cpu_seconds"] = cpu;
        state.counters["x_real_time"] = cpu > 0.0 ? seconds / cpu : 0.0;
        state.counters["peak_rss_mb"] = PeakResidentMegabytes();
        if (levels >= 6)
            state.counters["rss_growth_mb"] = rssAtEnd - rssAtFifth;
    }
}
BENCHMARK(BM_Autoplay)->Arg(5)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
