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
#include "RunRecorder.h"
#include "RunReplayer.h"
#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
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
// A bot run without a screen and with nothing asked plays this many levels: enough to see a few
// battles, the menu between them and the summary.
constexpr int kDefaultBotLevels = 3;
// A headless bot given levels but no budget still ends if a level never does: no level, menus
// included, takes this long on the game clock.
constexpr double kBotSecondsPerLevel = 900.0;

// A folder of our own that goes, with everything in it, when the run is over (after the engine, whose
// services write into it until they stop).
class OwnedFolder {
public:
    ~OwnedFolder() {
        if (path.empty())
            return;
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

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

// A recorded run writes down each frame's step; a replay steps by the recorded ones.
struct RunTape {
    app::RunRecorder* recorder = nullptr;
    app::RunReplayer* replayer = nullptr;
};

// What the app does around every frame, windowed or headless: a --level start overrides the saved
// counter once the services exist (before the menu computes its level), the bot plays, a recording
// notes the frame, a replay sets it up and ends with the recording, and a failed start-up ends the run.
// A picture of a level goes straight from the menu into that level.
class FrameDriver {
public:
    enum class Outcome { Continue, Finished, StartupFailed };

    FrameDriver(const app::Options& options, bool enterLevel, RunTape tape)
        : _options(options), _enterLevel(enterLevel), _tape(tape) {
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

    // Just before a frame: the time it steps (`measured` unless a replay says otherwise).
    float BeforeFrame(engine::Engine& engine, float measured) {
        const float step = _tape.replayer ? _tape.replayer->BeforeFrame(engine) : measured;
        if (_tape.recorder)
            _tape.recorder->BeforeFrame(engine, step);
        return step;
    }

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
        PressKeys(engine);
        if (_bot) {
            _bot->Tick(engine);
            if (_bot->Finished())
                return Outcome::Finished;
        }
        if (bootstrapper && bootstrapper->StartupFailed())
            return Outcome::StartupFailed;
        if (_tape.replayer && _tape.replayer->Done(engine))
            return Outcome::Finished;
        return Outcome::Continue;
    }

private:
    // --press: the keys go in through the input's scripted backend, once the game shows the run's subject.
    void PressKeys(engine::Engine& engine) {
        if (_pressed || _options.press.empty())
            return;
        const bool ready = _options.level >= 1 ? Showing<Infrastructure::LevelState>()
                                               : Showing<Infrastructure::MenuState>();
        if (!ready)
            return;
        _pressed = true;
        auto& keys = engine::ScriptedInput::Attach(engine);
        for (const std::string& name : _options.press)
            keys.PressKey(engine::KeyFromName(name.c_str()));
    }

    const app::Options& _options;
    const bool _enterLevel;
    bool _pressed = false;
    const RunTape _tape;
    bool _levelApplied = false;
    bool _levelEntered = false;
    std::optional<app::AutoplayBot> _bot;
};

int RunHeadless(engine::Engine& engine, const app::Options& options, RunTape tape) {
    // A replay lasts as long as the recorded run did.
    const bool open = options.frames >= 0 || tape.replayer;
    const double budget = options.autoplay && options.autoplayLevels > 0
                              ? options.autoplayLevels * kBotSecondsPerLevel
                              : kDefaultHeadlessSeconds;
    const double seconds = options.seconds >= 0 ? options.seconds : (open ? -1 : budget);
    FrameDriver driver(options, tape.replayer && tape.replayer->Setup().enterLevel, tape);
    for (int64_t frame = 0;; ++frame) {
        if (options.frames >= 0 && frame >= options.frames)
            break;
        if (seconds >= 0 && engine.time().unscaledTime + 1e-9 >= seconds)
            break;
        engine.RunFrame(driver.BeforeFrame(engine, kHeadlessStep));
        const auto outcome = driver.AfterFrame(engine);
        if (outcome == FrameDriver::Outcome::StartupFailed)
            return 1;
        if (outcome == FrameDriver::Outcome::Finished || engine.QuitRequested())
            break;
    }
    return 0;
}

#if AIRSTRIKE_HAS_SDL
int RunWindowedGame(engine::Engine& engine, const app::Options& options, RunTape tape) {
    engine::WindowedOptions windowed;
    if (options.width > 0) {
        windowed.width = options.width;
        windowed.height = options.height;
    } else if (tape.replayer && tape.replayer->Width() > 0) {
        // The recorded run's screen, so every touch lands where it landed then.
        windowed.width = tape.replayer->Width();
        windowed.height = tape.replayer->Height();
    }
    windowed.screenshotPath = options.screenshot;
    windowed.frames = options.frames;
    windowed.seconds = options.seconds;
    // A replay's picture is of its last frame (or of the frame --frames names).
    windowed.screenshotAtBudgetEnd = options.frames >= 0 || options.seconds >= 0 || tape.replayer;
    // A picture of a level is taken once it has prepared (its curtain lifted), otherwise of the menu.
    const bool levelPicture =
        tape.replayer ? tape.replayer->Setup().enterLevel : !options.screenshot.empty() && options.level >= 1;
    windowed.readyForScreenshot =
        levelPicture ? Showing<Infrastructure::LevelState> : Showing<Infrastructure::MenuState>;
    FrameDriver driver(options, levelPicture, tape);
    windowed.frameStep = [&](float measured) { return driver.BeforeFrame(engine, measured); };
    if (tape.recorder)
        windowed.onApplicationPause = [&](bool paused) { tape.recorder->OnApplicationPause(engine, paused); };
    windowed.windowPausesGame = tape.replayer == nullptr;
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
    if (options.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    // Without a screen nobody can play: the bot takes the controls and the log shows what happens. A
    // replay plays the recorded input instead.
    const bool noScreen = !options.headless && !HasDisplay();
    if (noScreen && options.replay.empty())
        options.autoplay = true;
    // Unless told how many levels or how long, a bot without a window plays a few levels and reports.
    if (options.autoplay && options.autoplayLevels == 0 && options.seconds < 0 && options.frames < 0 &&
        (options.headless || noScreen))
        options.autoplayLevels = kDefaultBotLevels;
    if (!options.screenshot.empty() && (options.headless || noScreen))
        std::fprintf(stderr, "airstrike: --screenshot needs a window; no picture will be written\n");
    if (!options.contentDir.empty()) {
        if (!std::filesystem::is_directory(options.contentDir)) {
            std::fprintf(stderr, "airstrike: --content: '%s' is not a folder\n", options.contentDir.c_str());
            return 2;
        }
        engine::Resources::SetContentFolder(options.contentDir);
    }

    // A replay starts from the recording's own data folder: in the --data-dir given (which must be
    // empty), otherwise in a temporary one that goes when the replay ends.
    std::optional<app::RunReplayer> replayer;
    OwnedFolder replayFolder;
    if (!options.replay.empty()) {
        replayer.emplace();
        std::string error;
        if (!replayer->Load(options.replay, error)) {
            std::fprintf(stderr, "airstrike: --replay: %s\n", error.c_str());
            return 2;
        }
        if (options.dataDir.empty()) {
            char pattern[] = "/tmp/airstrike-replay-XXXXXX";
            if (!mkdtemp(pattern)) {
                std::fprintf(stderr, "airstrike: --replay: cannot create a temporary data folder\n");
                return 2;
            }
            replayFolder.path = pattern;
            options.dataDir = pattern;
        }
        if (!replayer->PrepareDataFolder(options.dataDir, error)) {
            std::fprintf(stderr, "airstrike: --replay: %s\n", error.c_str());
            return 2;
        }
        const app::RunSetup& setup = replayer->Setup();
        options.seed = setup.seed;
        options.level = setup.level;
        options.cheats = setup.cheats;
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
    const bool unattended =
        replayer ? replayer->Setup().unattended : options.headless || options.autoplay || !HasDisplay();

    engine::Engine engine;
    // A recorded or replayed run's calendar reads this engine's clock: back to the system clock before
    // the engine goes, however the run ends.
    struct CalendarGuard {
        ~CalendarGuard() { app::RunFacts::RestoreCalendar(); }
    } calendarGuard;
    std::optional<app::RunRecorder> recorder;
    if (!options.record.empty()) {
        app::RunSetup setup;
        setup.seed = options.seed;
        setup.level = options.level;
        setup.cheats = options.cheats;
        setup.unattended = unattended;
        setup.enterLevel =
            !options.headless && HasDisplay() && !options.screenshot.empty() && options.level >= 1;
        recorder.emplace();
        std::string error;
        if (!recorder->Start(options.record, setup, engine, error)) {
            std::fprintf(stderr, "airstrike: --record: %s\n", error.c_str());
            return 2;
        }
    }
    if (replayer)
        replayer->Attach(engine);
    const RunTape tape{recorder ? &*recorder : nullptr, replayer ? &*replayer : nullptr};

    Infrastructure::SetupGame(engine);
    if (unattended)
        engine::AdService::Of(engine).SetCloseWhenCountdownEnds(true);

    int result = 0;
    {
        if (noScreen)
            std::fprintf(stderr, "airstrike: no display; running headless%s\n",
                         replayer ? "" : ", played by the bot");
        if (!Infrastructure::StartGame(engine))
            return 1;
        if (options.cheats)
            Infrastructure::StartCheatMenu();
#if AIRSTRIKE_HAS_SDL
        if (!options.headless && HasDisplay())
            result = RunWindowedGame(engine, options, tape);
        else
#endif
            result = RunHeadless(engine, options, tape);
    }
    if (replayer)
        replayer->BeforeQuit(engine);
    // Quitting counts as a pause, as on a phone: the live data is saved when allowed.
    engine.SendApplicationPause(true);
    if (recorder)
        recorder->Finish(engine);
    // A replay that came out differently from its recording ends with its own status.
    if (replayer && !replayer->Finish(engine)) {
        if (result == 0)
            result = 3;
        // What the replay ended with is worth a look beside the recorded run's.
        if (!replayFolder.path.empty()) {
            std::fprintf(stderr, "airstrike: --replay: the replay's data folder is kept at '%s'\n",
                         replayFolder.path.c_str());
            replayFolder.path.clear();
        }
    }
    if (options.dumpUi)
        std::printf("%s", engine::ui::DumpWidgetTree(engine).c_str());
    Infrastructure::StopCheatMenu();
    Infrastructure::StopToolkit();
    return result;
}
