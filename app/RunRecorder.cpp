/*
 * Drives the input recorder through one run. Start collects the setup and the data folder into a
 * header, opens the file, and only then hooks into the engine and moves the calendar onto the game
 * clock, so a failed start leaves both untouched. Each frame and pause is then passed on under its
 * frame number, and Finish closes the recording with digests of the saved files.
 */
#include "RunRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Resources.h"
#include "engine/render/RenderSystem.h"

namespace app {

bool RunRecorder::Start(const std::string& path, const RunSetup& setup, engine::Engine& engine,
                        std::string& error) {
    // An earlier recording may be replaced; any other file is somebody's and stays as it is.
    if (const auto existing = engine::FileSystem::ReadAllText(path, engine::InputRecording::kMagic.size())) {
        // Only as many bytes as the mark itself were read, so this compares the start of the file.
        // An empty file may be replaced as well.
        if (!existing->empty() && *existing != engine::InputRecording::kMagic) {
            error = "'" + path + "' exists and is not a recording; it is left as it is";
            return false;
        }
    }
    std::vector<engine::InputRecording::StoredFile> files;
    if (!RunFacts::SnapshotDataFolder(engine::DataFolder::Path(), files, error))
        return false;
    // Read once and used three times: as the recorded start, as the moment the UTC offset is taken
    // for, and as the calendar's start. Separate readings could disagree by a second.
    const int64_t clock = engine::DateTime::Now().UnixSeconds();
    const std::vector<std::pair<std::string, std::string>> facts = {
        {"build", RunFacts::BuildRevision()},
        {"content", RunFacts::ContentHash(engine::Resources::ContentFolder())},
        {"seed", std::to_string(setup.seed)},
        {"level", std::to_string(setup.level)},
        {"cheats", setup.cheats ? "1" : "0"},
        {"unattended", setup.unattended ? "1" : "0"},
        {"enter-level", setup.enterLevel ? "1" : "0"},
        {"clock", std::to_string(clock)},
        {"utc-offset", std::to_string(RunFacts::LocalUtcOffset(clock))},
    };
    std::string header;
    if (!engine::InputRecording::HeaderText(facts, files, header, error))
        return false;
    if (!_recorder.Open(path, header, error))
        return false;
    _recorder.Attach(engine);
    RunFacts::RunCalendarOnGameClock(engine, clock);
    engine::Log::Info("Recording: the run's input goes to '{0}'", engine::Log::Escape(path));
    return true;
}

void RunRecorder::BeforeFrame(engine::Engine& engine, float step) {
    const engine::Vec2 screen = engine::RenderSystem::Of(engine).ScreenSize();
    // The coming frame is not counted yet, hence the plus one: with 41 frames done, this is noted
    // for frame 42.
    _recorder.BeforeFrame(engine.time().frameCount + 1, step, static_cast<int>(screen.x),
                          static_cast<int>(screen.y));
}

void RunRecorder::OnApplicationPause(engine::Engine& engine, bool paused) {
    _recorder.RecordPause(engine.time().frameCount + 1, paused);
}

void RunRecorder::Finish(engine::Engine& engine) {
    // Without an open recording the calendar is left alone too.
    if (!_recorder.IsOpen())
        return;
    const std::string folder = engine::DataFolder::Path();
    _recorder.Finish(engine.time().frameCount,
                     {{"save", RunFacts::FileDigest(engine::FileSystem::Join(folder, "data.json"))},
                      {"settings", RunFacts::FileDigest(engine::FileSystem::Join(folder, "settings.json"))}});
    RunFacts::RestoreCalendar();
    engine::Log::Info("Recording: wrote '{0}' ({1} frames)", engine::Log::Escape(_recorder.Path()),
                      engine.time().frameCount);
}

} // namespace app
