// The game binary: reads the command line, picks the backends, runs the frame loop.
#include "AutoplayBot.h"
#include "CommandLine.h"
#include "Data/DataHolder.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/Cheats/ProjectCheatContent.h"
#include "Infrastructure/GameBootstrapper.h"
#include "Infrastructure/GameSetup.h"
#include "Infrastructure/GameStateMachine.h"
#include "Infrastructure/LoadingCurtain.h"
#include "Infrastructure/States/LevelState.h"
#include "Infrastructure/States/LoadLevelState.h"
#include "Infrastructure/States/MenuState.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Resources.h"
#include "engine/ui/UIDebug.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#if AIRSTRIKE_HAS_SDL
#include "engine/render/sdl/SdlApplication.h"
#endif

namespace {

constexpr float kHeadlessStep = 1.f / 60.f;
// A headless run without a budget shows the start-up and the menu, then stops.
constexpr double kDefaultHeadlessSeconds = 20.0;

bool HasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// The game is in `TState` and the loading curtain is out of the way.
template <class TState> bool Showing() {
    auto* bootstrapper = Infrastructure::GameBootstrapper::instance;
    if (!bootstrapper || !bootstrapper->GetGameStateMachine())
        return false;
    if (!dynamic_cast<TState*>(bootstrapper->GetGameStateMachine()->ActiveState()))
        return false;
    const auto* curtain = bootstrapper->curtain;
    return !curtain || !curtain->gameObject().ActiveInHierarchy() || curtain->Opacity() <= 0.f;
}

// What the app does after every frame, windowed or headless: a --level start overrides the saved
// counter once the services exist (before the menu computes its level), the bot plays, and a failed
// start-up ends the run. A picture of a level goes straight from the menu into that level.
class FrameDriver {
public:
    enum class Outcome { Continue, Finished, StartupFailed };

    FrameDriver(const app::Options& options, bool enterLevel) : _options(options), _enterLevel(enterLevel) {
        if (options.autoplay)
            _bot.emplace(options.autoplayLevels, options.seed);
    }
    // The bot's summary line once the run ends, however it ended.
    ~FrameDriver() {
        if (_bot)
            std::printf("%s\n", _bot->Summary().c_str());
    }
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    Outcome AfterFrame(engine::Engine& engine) {
        auto* bootstrapper = Infrastructure::GameBootstrapper::instance;
        if (!_levelApplied && _options.level >= 1 && bootstrapper && bootstrapper->StartupFinished()) {
            Infrastructure::AllServices::Container()
                .Single<MyServices::StaticDataService>()
                ->GetDataHolder()
                ->currentLevelCounter = _options.level;
            _levelApplied = true;
        }
        if (_enterLevel && !_levelEntered && Showing<Infrastructure::MenuState>()) {
            _levelEntered = true;
            bootstrapper->GetGameStateMachine()->Enter<Infrastructure::LoadLevelState>();
        }
        if (_bot) {
            _bot->Tick(engine);
            if (_bot->Finished())
                return Outcome::Finished;
        }
        if (bootstrapper && bootstrapper->StartupFailed())
            return Outcome::StartupFailed;
        return Outcome::Continue;
    }

private:
    const app::Options& _options;
    const bool _enterLevel;
    bool _levelApplied = false;
    bool _levelEntered = false;
    std::optional<app::AutoplayBot> _bot;
};

int RunHeadless(engine::Engine& engine, const app::Options& options) {
    const double seconds =
        options.seconds >= 0 ? options.seconds : (options.frames >= 0 ? -1 : kDefaultHeadlessSeconds);
    FrameDriver driver(options, false);
    for (int64_t frame = 0;; ++frame) {
        if (options.frames >= 0 && frame >= options.frames)
            break;
        if (seconds >= 0 && engine.time().unscaledTime + 1e-9 >= seconds)
            break;
        engine.RunFrame(kHeadlessStep);
        const auto outcome = driver.AfterFrame(engine);
        if (outcome == FrameDriver::Outcome::StartupFailed)
            return 1;
        if (outcome == FrameDriver::Outcome::Finished || engine.QuitRequested())
            break;
    }
    return 0;
}

#if AIRSTRIKE_HAS_SDL
int RunWindowedGame(engine::Engine& engine, const app::Options& options) {
    engine::WindowedOptions windowed;
    if (options.width > 0) {
        windowed.width = options.width;
        windowed.height = options.height;
    }
    windowed.screenshotPath = options.screenshot;
    windowed.frames = options.frames;
    windowed.seconds = options.seconds;
    windowed.screenshotAtBudgetEnd = options.frames >= 0 || options.seconds >= 0;
    // A picture of a level is taken once it has prepared (its curtain lifted), otherwise of the menu.
    const bool levelPicture = !options.screenshot.empty() && options.level >= 1;
    windowed.readyForScreenshot =
        levelPicture ? Showing<Infrastructure::LevelState> : Showing<Infrastructure::MenuState>;
    FrameDriver driver(options, levelPicture);
    bool failed = false;
    windowed.onFrame = [&] {
        const auto outcome = driver.AfterFrame(engine);
        failed = failed || outcome == FrameDriver::Outcome::StartupFailed;
        if (outcome != FrameDriver::Outcome::Continue)
            engine.RequestQuit();
    };
    const int result = engine::RunWindowed(engine, windowed);
    return failed ? 1 : result;
}
#endif

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "airstrike: %s\n\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    app::Options options = parsed.options;
    // Without a screen nobody can play: the bot takes the controls and the log shows what happens.
    const bool noScreen = !options.headless && !HasDisplay();
    if (noScreen)
        options.autoplay = true;
    if (!options.screenshot.empty() && (options.headless || noScreen))
        std::fprintf(stderr, "airstrike: --screenshot needs a window; no picture will be written\n");
    if (options.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    if (!options.contentDir.empty()) {
        if (!std::filesystem::is_directory(options.contentDir)) {
            std::fprintf(stderr, "airstrike: --content: '%s' is not a folder\n", options.contentDir.c_str());
            return 2;
        }
        engine::Resources::SetContentFolder(options.contentDir);
    }
    if (!options.dataDir.empty()) {
        if (!engine::FileSystem::CreateDirectories(options.dataDir)) {
            std::fprintf(stderr, "airstrike: --data-dir: cannot create or use '%s'\n",
                         options.dataDir.c_str());
            return 2;
        }
        engine::DataFolder::Override(options.dataDir);
    }
    engine::Random::Shared().Seed(options.seed);
    // Nobody presses an advertisement's close button in a headless or autoplayed run.
    const bool unattended = options.headless || options.autoplay || !HasDisplay();

    engine::Engine engine;
    Infrastructure::SetupGame(engine);
    if (unattended)
        engine::AdService::Of(engine).SetCloseWhenCountdownEnds(true);

    int result = 0;
    {
        if (noScreen)
            std::fprintf(stderr, "airstrike: no display; running headless, played by the bot\n");
        if (!Infrastructure::StartGame(engine))
            return 1;
        if (options.cheats)
            Infrastructure::StartCheatMenu();
#if AIRSTRIKE_HAS_SDL
        if (!options.headless && HasDisplay())
            result = RunWindowedGame(engine, options);
        else
#endif
            result = RunHeadless(engine, options);
    }
    // Quitting counts as a pause, as on a phone: the live data is saved when allowed.
    engine.SendApplicationPause(true);
    if (options.dumpUi)
        std::printf("%s", engine::ui::DumpWidgetTree(engine).c_str());
    Infrastructure::StopCheatMenu();
    Infrastructure::StopToolkit();
    return result;
}
