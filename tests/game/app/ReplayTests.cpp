/*
 * Tests that a recorded run can be played again with the same result. The main test records the
 * bot for 900 frames, replays the file in a fresh game and compares kills, scene, save and
 * settings. Other tests write small recordings as text to check what loading accepts or refuses,
 * and that pauses, step lengths, calendar and time zone follow the recording. Order matters: a
 * recording is loaded and the replayer attached before the first frame, and the calendar it takes
 * over is process-wide, so it has to be put back.
 */
#include "AutoplayBot.h"
#include "CommandLine.h"
#include "GameHarness.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/States/MenuState.h"
#include "RunRecorder.h"
#include "RunReplayer.h"
#include "engine/ads/AdService.h"
#include "engine/core/Log.h"
#include "engine/input/InputRecording.h"
#include "engine/math/Random.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace replay_test {
namespace {

// What a player would see of a run: the targets destroyed, where the game stands and the files it saved.
struct Outcome {
    int64_t frames = 0;
    int kills = 0;
    int levelsWithKills = 0;
    std::string scene;
    std::string save;
    std::string settings;
};

// Adds up kills over a run in which the per-level counter comes and goes with its level. Look has
// to run after every frame, since kills made after the last look at a counter are lost with it.
class KillWatch {
public:
    void Look(engine::Engine& engine) {
        auto* level = engine.FindObjectOfType<GameplayCore::LevelManager>();
        auto* counter = level ? level->DestroyableObjectsCounter() : nullptr;
        const int now = counter ? counter->DestroyedEnemiesCount() : 0;
        // Another counter, or none, means another level or the menu, so counting starts again from
        // 0 while the totals in outcome stay.
        if (counter != _counter) {
            _counter = counter;
            _counted = 0;
        }
        // Only the increase is added: readings of 0, 1, 1 and 3 add 1 and then 2, giving 3 kills
        // and one level with kills.
        if (now > _counted) {
            if (_counted == 0)
                ++outcome.levelsWithKills;
            outcome.kills += now - _counted;
            _counted = now;
        }
    }
    Outcome outcome;

private:
    const GameplayCore::DestroyableObjectsCounter* _counter = nullptr;
    int _counted = 0;
};

Outcome Finish(testing_support::GameHarness& game, KillWatch& watch) {
    Outcome o = watch.outcome;
    o.frames = game.Engine().time().frameCount;
    o.scene = game.Engine().ActiveScene()->Name();
    o.save = game.ReadSave().value_or("");
    o.settings = engine::FileSystem::ReadAllText(engine::FileSystem::Join(game.DataDir(), "settings.json"))
                     .value_or("");
    return o;
}

class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/airstrike-replay-test-XXXXXX";
        if (mkdtemp(pattern))
            path = pattern;
    }
    // The tests declare their folder ahead of the games, engines and replayers, so it is destroyed
    // after them, when its files are no longer in use.
    ~TempFolder() {
        // A test that stopped early may have left the calendar on a game's clock.
        app::RunFacts::RestoreCalendar();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// Fifteen seconds of the bot: the menu, the first level's briefing and its battle.
constexpr int kFrames = 900;
constexpr float kStep = 1.f / 60.f;

// The bot plays from a save of its own (a first launch that reached the menu) while the run is recorded;
// then a fresh game on an empty data folder replays the file, frame by frame from the recorded save.
TEST(Replay, ARecordedBotRunReplaysToTheSameKillsEndAndSave) {
    TempFolder files;
    const std::string path = files.path + "/run.rep";
    Outcome recorded;
    {
        testing_support::GameHarness game;
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
        game.Step(1.f);
        game.Restart();

        app::RunSetup setup;
        setup.seed = 3;
        setup.unattended = true;
        // Seeded before the boot, as in the replay below, so both runs draw the same random
        // numbers from the start.
        engine::Random::Shared().Seed(setup.seed);
        app::RunRecorder recorder;
        std::string error;
        // The recorder starts after the restart and before the boot, so the recording holds the
        // save of the first launch and covers booting.
        ASSERT_TRUE(recorder.Start(path, setup, game.Engine(), error)) << error;
        ASSERT_TRUE(game.Boot());
        engine::AdService::Of(game.Engine()).SetCloseWhenCountdownEnds(true);
        app::AutoplayBot bot(1, setup.seed);
        KillWatch watch;
        for (int f = 0; f < kFrames; ++f) {
            // The recorder is told of the step before the frame runs. The bot acts after the
            // frame, so what it does can first affect the next one.
            recorder.BeforeFrame(game.Engine(), kStep);
            game.Engine().RunFrame(kStep);
            bot.Tick(game.Engine());
            watch.Look(game.Engine());
        }
        game.Engine().SendApplicationPause(true);
        recorder.Finish(game.Engine());
        recorded = Finish(game, watch);
    }
    // Without this, a run with no battle would pass below by comparing 0 kills with 0.
    ASSERT_GT(recorded.kills, 0) << "the recorded run should have had a battle";

    Outcome replayed;
    {
        testing_support::GameHarness game;
        app::RunReplayer replayer;
        std::string error;
        ASSERT_TRUE(replayer.Load(path, error)) << error;
        EXPECT_FALSE(replayer.Mismatched());
        ASSERT_FALSE(replayer.Recording().files.empty()) << "the starting save is in the recording";
        ASSERT_TRUE(replayer.PrepareDataFolder(game.DataDir(), error)) << error;
        // The data folder has just been filled from the recording, so settings read earlier would
        // be stale.
        engine::Settings::Reload();
        engine::Random::Shared().Seed(replayer.Setup().seed);
        replayer.Attach(game.Engine());
        ASSERT_TRUE(game.Boot());
        engine::AdService::Of(game.Engine()).SetCloseWhenCountdownEnds(replayer.Setup().unattended);
        KillWatch watch;
        // The recording decides both how many frames run and how long each one is. No bot plays
        // here, so the input comes from the file.
        while (!replayer.Done(game.Engine())) {
            game.Engine().RunFrame(replayer.BeforeFrame(game.Engine()));
            watch.Look(game.Engine());
        }
        game.Engine().SendApplicationPause(true);
        engine::LogCapture log;
        EXPECT_TRUE(replayer.Finish(game.Engine()));
        EXPECT_TRUE(log.Contains("Replay: matched the recording"));
        replayed = Finish(game, watch);
    }
    EXPECT_EQ(replayed.frames, kFrames);
    EXPECT_EQ(replayed.kills, recorded.kills);
    EXPECT_EQ(replayed.levelsWithKills, recorded.levelsWithKills);
    EXPECT_EQ(replayed.scene, recorded.scene);
    EXPECT_EQ(replayed.save, recorded.save);
    EXPECT_EQ(replayed.settings, recorded.settings);
}

// Builds a sound recording as text: header facts, one saved data.json holding {}, one input event
// at frame 3 and the end at frame 10. Tests cut and replace parts of it by searching for "begin",
// which closes the header, and "e 3 ", so they depend on this layout.
std::string Recording(const std::string& build, const std::string& content) {
    std::string text, error;
    engine::InputRecording::HeaderText({{"build", build},
                                        {"content", content},
                                        {"seed", "5"},
                                        {"level", "-1"},
                                        {"cheats", "0"},
                                        {"unattended", "1"},
                                        {"enter-level", "0"},
                                        {"clock", "1700000000"}},
                                       {{"data.json", "{}"}}, text, error);
    return text + "e 3 mouse-down 0 0 0 0 0 -\nend 10\n";
}

TEST(Replay, ARecordingOfOtherContentOrAnotherBuildPlaysAfterAWarning) {
    TempFolder files;
    const std::string path = files.path + "/other.rep";
    const std::string content = app::RunFacts::ContentHash(engine::Resources::ContentFolder());
    struct Case {
        std::string build, content, warning;
    };
    // Each case gets one fact wrong and keeps the other right, so the warning can only come from
    // that one. Neither stops the load.
    const std::vector<Case> cases = {
        {app::RunFacts::BuildRevision(), "sha256:0000", "was recorded on other content"},
        {"0123456789ab", content, "was recorded by build 0123456789ab"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(engine::FileSystem::WriteAllTextAtomic(path, Recording(c.build, c.content)));
        engine::LogCapture log;
        app::RunReplayer replayer;
        std::string error;
        EXPECT_TRUE(replayer.Load(path, error)) << error;
        EXPECT_TRUE(replayer.Mismatched());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << c.warning;
        EXPECT_EQ(replayer.Setup().seed, 5u);
    }
    ASSERT_TRUE(
        engine::FileSystem::WriteAllTextAtomic(path, Recording(app::RunFacts::BuildRevision(), content)));
    engine::LogCapture log;
    app::RunReplayer replayer;
    std::string error;
    EXPECT_TRUE(replayer.Load(path, error)) << error;
    EXPECT_FALSE(replayer.Mismatched());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST(Replay, ADamagedRecordingIsRefusedAndAReplayNeverWritesOverAnotherSave) {
    TempFolder files;
    const std::string path = files.path + "/bad.rep";
    const std::string good = Recording("b", "c");
    // The first text stops just before "begin", the third has an event at frame 11 behind the end
    // at 10, and the last has a seed that is not a number.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {good.substr(0, good.find("begin")), "ends before its header does"},
        {"\x89PNG\r\n", "not an airstrike recording"},
        {good + "e 11 up 0 0 0 0 0 -\n", "only results may follow the end"},
        {"airstrike-replay 1\nfact seed x\nbegin\nend 3\n", "lacks a sound seed"},
    };
    for (const auto& [text, expected] : cases) {
        ASSERT_TRUE(engine::FileSystem::WriteAllTextAtomic(path, text));
        app::RunReplayer replayer;
        std::string error;
        EXPECT_FALSE(replayer.Load(path, error));
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    app::RunReplayer missing;
    std::string error;
    EXPECT_FALSE(missing.Load(files.path + "/none.rep", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;

    // A player's data folder is left as it is.
    ASSERT_TRUE(engine::FileSystem::WriteAllTextAtomic(path, good));
    app::RunReplayer replayer;
    ASSERT_TRUE(replayer.Load(path, error)) << error;
    const std::string player = files.path + "/player";
    ASSERT_TRUE(engine::FileSystem::CreateDirectories(player));
    ASSERT_TRUE(engine::FileSystem::WriteAllTextAtomic(player + "/data.json", "{\"progress\":1}"));
    // The folder already holds a save, so preparing it is refused and the file keeps its text. The
    // folder named fresh does not exist yet; it is created and gets the recording's data.json.
    EXPECT_FALSE(replayer.PrepareDataFolder(player, error));
    EXPECT_NE(error.find("is not empty"), std::string::npos) << error;
    EXPECT_EQ(engine::FileSystem::ReadAllText(player + "/data.json").value_or(""), "{\"progress\":1}");
    ASSERT_TRUE(replayer.PrepareDataFolder(files.path + "/fresh", error)) << error;
    EXPECT_EQ(engine::FileSystem::ReadAllText(files.path + "/fresh/data.json").value_or(""), "{}");
}

// Daily rewards and the dates on screen read the calendar: during a recorded run and its replay it runs on
// the game clock from the recorded start, so a replay on another day (or with the clock moved) sees the
// dates the run saw.
TEST(Replay, TheCalendarRunsOnTheGameClockFromTheRecordedStart) {
    engine::Engine engine;
    // Moves the clock three days first, to show that the game clock starts from kStart whatever
    // offset was in force.
    engine::DateTime::SetClockOffset(std::chrono::hours(24 * 3));
    constexpr int64_t kStart = 1700000000;
    app::RunFacts::RunCalendarOnGameClock(engine, kStart);
    EXPECT_EQ(engine::DateTime::Now().UnixSeconds(), kStart);
    // 150 frames of 1/60 second are 2.5 seconds, which read as 2 in whole seconds.
    for (int f = 0; f < 150; ++f)
        engine.RunFrame(1.f / 60.f);
    EXPECT_EQ(engine::DateTime::Now().UnixSeconds(), kStart + 2);
    EXPECT_EQ(engine::DateTime::Today(), engine::DateTime::FromUnixSeconds(kStart).Date());
    app::RunFacts::RestoreCalendar();
    EXPECT_GT(engine::DateTime::Now().UnixSeconds(), kStart + 1000) << "back on the system clock";
}

// Notes the frame count at which each pause or resume arrives. heard must be set before that, as
// it is used without a check.
struct PauseListener : engine::Component {
    std::vector<std::pair<int64_t, bool>>* heard = nullptr;
    void OnApplicationPause(bool paused) override { heard->emplace_back(engine().time().frameCount, paused); }
};

// The recorded run's pauses reach the game before the frames they came before, also the one sent after
// the last frame (the window was minimised and then closed); the replay steps by the recorded times.
TEST(Replay, TheRecordedPausesAndStepsPlayAtTheirFrames) {
    TempFolder files;
    const std::string path = files.path + "/pauses.rep";
    std::string text = Recording(app::RunFacts::BuildRevision(), "c");
    // Everything from the input event on is replaced. The hex words are the bits of a float:
    // 3c23d70a is 0.01, used from frame 1, and 3d4ccccd is 0.05, used from frame 5. The pause and
    // resume before frame 3 are heard with 2 frames done.
    text = text.substr(0, text.find("e 3 ")) + "t 1 3c23d70a\np 3 1\np 3 0\nt 5 3d4ccccd\np 11 1\nend 10\n";
    ASSERT_TRUE(engine::FileSystem::WriteAllTextAtomic(path, text));
    app::RunReplayer replayer;
    std::string error;
    ASSERT_TRUE(replayer.Load(path, error)) << error;
    engine::Engine engine;
    std::vector<std::pair<int64_t, bool>> heard;
    engine.CreateGameObject("Listener")->AddComponent<PauseListener>()->heard = &heard;
    replayer.Attach(engine);
    while (!replayer.Done(engine))
        engine.RunFrame(replayer.BeforeFrame(engine));
    // The pause stamped 11 has no frame to come before, so the loop does not deliver it;
    // BeforeQuit sends it, at frame count 10.
    replayer.BeforeQuit(engine);
    EXPECT_EQ(heard, (std::vector<std::pair<int64_t, bool>>{{2, true}, {2, false}, {10, true}}));
    EXPECT_EQ(engine.time().frameCount, 10);
    // Frames 1 to 4 take 0.01 and frames 5 to 10 take 0.05, 0.34 in all.
    EXPECT_NEAR(engine.time().unscaledTime, 4 * 0.01 + 6 * 0.05, 1e-5);
}

// Daily rewards turn at local midnight: a replay on a machine in another zone keeps the recorded run's.
TEST(Replay, AReplayKeepsTheRecordedRunsTimeZone) {
    const char* zone = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer getenv returned; afterwards zone only tells
    // whether TZ was set.
    const std::string saved = zone ? zone : "";
    // POSIX writes zones west of UTC as positive, so PST8 is UTC-8. tzset makes the C library take
    // up the change.
    setenv("TZ", "PST8", 1);
    tzset();
    EXPECT_EQ(app::RunFacts::LocalUtcOffset(1700000000), -8 * 3600);

    TempFolder files;
    const std::string path = files.path + "/zone.rep";
    std::string text = Recording(app::RunFacts::BuildRevision(), "c");
    // Facts belong to the header, so this one goes in before "begin". 19800 seconds are 5.5 hours.
    text.insert(text.find("begin\n"), "fact utc-offset 19800\n");
    ASSERT_TRUE(engine::FileSystem::WriteAllTextAtomic(path, text));
    app::RunReplayer replayer;
    std::string error;
    ASSERT_TRUE(replayer.Load(path, error)) << error;
    engine::Engine engine;
    replayer.Attach(engine);
    const auto midnight = engine::DateTime::FromUnixSeconds(1700000000);
    EXPECT_EQ(app::RunFacts::LocalUtcOffset(1700000000), 19800);
    EXPECT_EQ(midnight.Hour(), 3) << "22:13 UTC is 03:43 the next day at UTC+5:30";
    EXPECT_EQ(midnight.Minute(), 43);
    EXPECT_FALSE(app::RunFacts::UseUtcOffset(19 * 3600));

    // 99999 seconds are almost 28 hours, more than any zone has, so the load itself fails.
    text.replace(text.find("19800"), 5, "99999");
    ASSERT_TRUE(engine::FileSystem::WriteAllTextAtomic(path, text));
    app::RunReplayer impossible;
    EXPECT_FALSE(impossible.Load(path, error));
    EXPECT_NE(error.find("utc-offset"), std::string::npos) << error;

    if (zone)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(Replay, TheCommandLineLetsTheRecordingDecideHowTheRunGoes) {
    // An empty second string means the arguments must parse; otherwise it is a part of the
    // expected error. Seed and autoplay go with --record but not with --replay, whose recording
    // already holds the seed.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--replay", "r.rep", "--headless", "--data-dir", "/tmp/x"}, ""},
        {{"--record", "r.rep", "--autoplay", "--seed", "4"}, ""},
        {{"--replay"}, "--replay needs a value"},
        {{"--replay", "r.rep", "--record", "s.rep"}, "cannot be used together"},
        {{"--replay", "r.rep", "--autoplay"}, "cannot be combined with --autoplay"},
        {{"--replay", "r.rep", "--press", "Esc"}, "cannot be combined with --press"},
        {{"--replay", "r.rep", "--seed", "3"}, "from the recording"},
        {{"--replay", "r.rep", "--level", "3"}, "from the recording"},
    };
    for (const auto& [args, expected] : cases) {
        const auto parsed = app::ParseCommandLine(args);
        if (expected.empty())
            EXPECT_EQ(parsed.error, "") << args[0];
        else
            EXPECT_NE(parsed.error.find(expected), std::string::npos) << parsed.error;
    }
    EXPECT_EQ(app::ParseCommandLine({"--record", "r.rep"}).options.record, "r.rep");
    EXPECT_EQ(app::ParseCommandLine({"--replay", "r.rep"}).options.replay, "r.rep");
}

TEST(Replay, ARecordingNeverReplacesAFileThatIsNotOne) {
    TempFolder files;
    const std::string save = files.path + "/data.json";
    ASSERT_TRUE(engine::FileSystem::WriteAllTextAtomic(save, "{\"progress\":1}"));
    engine::Engine engine;
    app::RunRecorder recorder;
    std::string error;
    // The path names an existing file that is not a recording, so starting must fail and leave the
    // save's text as it was.
    EXPECT_FALSE(recorder.Start(save, app::RunSetup{}, engine, error));
    EXPECT_NE(error.find("is not a recording"), std::string::npos) << error;
    EXPECT_EQ(engine::FileSystem::ReadAllText(save).value_or(""), "{\"progress\":1}");
}

} // namespace
} // namespace replay_test
