/*
 * Turns a recording file into a run that can be played again, in a fixed sequence that main
 * follows. Load parses the file, checks its facts and fills _recording and _setup; Attach then
 * hooks the input playback and calendar into the engine. BeforeFrame feeds each frame its pauses,
 * screen and step, and LastFrame tells when to stop. BeforeQuit sends the closing pauses, and
 * Finish compares digests of the files left in the data folder with those in the recording. The
 * later calls rely on what Load stored, and _playback stays null until Attach.
 */
#include "RunReplayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Resources.h"
#include "engine/render/RenderSystem.h"

#include <charconv>
#include <cstdlib>

namespace app {
namespace run_replayer {

// The whole text must be the number: for "12x" from_chars stops at the x, so end falls short and
// the result is false, although out already holds 12. Text that is empty or out of range for T
// also gives false, so callers must look at the result before they use out.
template <class T> bool ReadNumber(const std::string& text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Stricter than a usual boolean parse: "true" or an empty fact is refused and leaves out as it
// was, so a missing flag cannot pass for false.
bool ReadFlag(const std::string& text, bool& out) {
    if (text != "0" && text != "1")
        return false;
    out = text == "1";
    return true;
}

} // namespace run_replayer

bool RunReplayer::Load(const std::string& path, std::string& error) {
    using namespace run_replayer;
    _path = path;
    const auto text = engine::FileSystem::ReadAllText(path, engine::InputRecording::kMaxFileBytes + 1);
    if (!text) {
        error = "cannot read the recording '" + path + "'";
        return false;
    }
    auto parsed = engine::InputRecording::Parse(*text);
    if (!parsed.recording) {
        error = "the recording '" + path + "' is damaged and cannot be played: " + parsed.error;
        return false;
    }
    _recording = std::move(*parsed.recording);
    // Facts are read into a local first, so _setup keeps its defaults unless all of them are
    // sound. The clock is only checked here; Attach reads it again from the recording.
    RunSetup setup;
    int64_t clock = 0;
    const auto& r = _recording;
    if (!ReadNumber(r.Fact("seed"), setup.seed) || !ReadNumber(r.Fact("level"), setup.level) ||
        !ReadFlag(r.Fact("cheats"), setup.cheats) || !ReadFlag(r.Fact("unattended"), setup.unattended) ||
        !ReadFlag(r.Fact("enter-level"), setup.enterLevel) || !ReadNumber(r.Fact("clock"), clock) ||
        r.Fact("build").empty() || r.Fact("content").empty()) {
        error = "the recording '" + path +
                "' lacks a sound seed, level, cheats, unattended, enter-level, clock, build or content fact";
        return false;
    }
    _setup = setup;
    // Recordings that say nothing of their zone play in the machine's own.
    if (!r.Fact("utc-offset").empty() && (!ReadNumber(r.Fact("utc-offset"), _utcOffset) ||
                                          _utcOffset < -18 * 3600 || _utcOffset > 18 * 3600)) {
        error = "the recording '" + path + "' has an impossible utc-offset";
        return false;
    }
    // Stays false when the recording has no offset, which keeps Attach from treating the default 0
    // as a recorded UTC zone. The range check above is in seconds and includes its ends: 64800
    // passes, 64801 is refused.
    _hasUtcOffset = !r.Fact("utc-offset").empty();

    // A different build or content only sets _mismatched and logs a warning; Load still succeeds,
    // and the verdict is left to Finish.
    const std::string build = RunFacts::BuildRevision();
    if (r.Fact("build") != build) {
        _mismatched = true;
        engine::Log::Warning("Replay: '{0}' was recorded by build {1}, this is build {2}; it plays all the "
                             "same and may come out differently",
                             engine::Log::Escape(path), r.Fact("build"), build);
    }
    const std::string content = RunFacts::ContentHash(engine::Resources::ContentFolder());
    if (r.Fact("content") != content) {
        _mismatched = true;
        engine::Log::Warning("Replay: '{0}' was recorded on other content ({1}, this content is {2}); it "
                             "plays all the same and may come out differently",
                             engine::Log::Escape(path), r.Fact("content"), content);
    }
    // LastFrame reads _recording, so this message can only be built after the parsed recording has
    // been moved in.
    if (!r.finished)
        engine::Log::Warning(
            "Replay: '{0}' has no end (the recorded run crashed or was stopped); it plays to "
            "frame {1}, {2} frames past its last record",
            engine::Log::Escape(path), LastFrame(), kFramesPastACutOffRun);
    if (r.tornTail)
        engine::Log::Warning("Replay: the last line of '{0}' was cut off mid-write and is left out",
                             engine::Log::Escape(path));
    return true;
}

// Takes the first Screen entry, the size the run began with; later size changes reach the engine
// through BeforeFrame. A result of 0 makes main leave the window's default size alone.
int RunReplayer::Width() const {
    for (const auto& entry : _recording.entries)
        if (entry.kind == engine::InputRecording::Entry::Kind::Screen)
            return entry.width;
    return 0;
}

// Stops at the same entry as Width, so the two always form one recorded size.
int RunReplayer::Height() const {
    for (const auto& entry : _recording.entries)
        if (entry.kind == engine::InputRecording::Entry::Kind::Screen)
            return entry.height;
    return 0;
}

bool RunReplayer::PrepareDataFolder(const std::string& folder, std::string& error) const {
    return RunFacts::RestoreDataFolder(folder, _recording.files, error);
}

void RunReplayer::Attach(engine::Engine& engine) {
    int64_t clock = 0;
    // The result can be ignored because Load refuses a recording whose clock does not parse.
    run_replayer::ReadNumber(_recording.Fact("clock"), clock);
    _playback = &engine::InputPlayback::Attach(engine, _recording);
    RunFacts::RunCalendarOnGameClock(engine, clock);
    // The machine's offset is asked for at the recorded moment, not at today's date, since
    // daylight saving can give one zone two offsets in a year. When both agree the local zone is
    // left in place.
    if (_hasUtcOffset && RunFacts::LocalUtcOffset(clock) != _utcOffset) {
        RunFacts::UseUtcOffset(_utcOffset);
        engine::Log::Info("Replay: local time is UTC{0:+}:{1:02} as it was for the recorded run",
                          _utcOffset / 3600, std::abs(_utcOffset) / 60 % 60);
    }
    engine::Log::Info("Replay: playing '{0}' ({1} frames, seed {2})", engine::Log::Escape(_path), LastFrame(),
                      _setup.seed);
}

int64_t RunReplayer::LastFrame() const {
    // A cut-off recording has no endFrame to go by: if its last entry is at frame 1200, the replay
    // runs to 1800.
    return _recording.finished ? _recording.endFrame : _recording.LastEntryFrame() + kFramesPastACutOffRun;
}

float RunReplayer::BeforeFrame(engine::Engine& engine) {
    if (!_playback)
        return 1.f / 60.f;
    // The frame about to run is one past frameCount: with 41 frames counted, the entries asked for
    // are those of frame 42.
    const auto start = _playback->BeforeFrame(engine.time().frameCount + 1);
    for (bool paused : start.pauses)
        engine.SendApplicationPause(paused);
    // A size that is not positive in both directions leaves the current screen alone. Renderer and
    // input are set together, so that pointer positions are read against the same size the picture
    // is drawn at.
    if (start.width > 0 && start.height > 0) {
        engine::RenderSystem::Of(engine).SetScreenSize(start.width, start.height);
        engine::Input::Of(engine).SetScreenSize(
            engine::Vec2(static_cast<float>(start.width), static_cast<float>(start.height)));
    }
    return start.step;
}

void RunReplayer::BeforeQuit(engine::Engine& engine) {
    // With endFrame 500 and frameCount 500, BeforeFrame asks for frame 501, where pauses sent
    // after the last frame are found. The step it returns is dropped because no frame follows. A
    // replay stopped early skips this, or it would send pauses belonging to a frame in mid-run.
    if (_playback && _recording.finished && engine.time().frameCount == _recording.endFrame)
        BeforeFrame(engine);
}

bool RunReplayer::Finish(engine::Engine& engine) {
    // Comes before the early returns, so the calendar is restored whichever way the comparison
    // goes.
    RunFacts::RestoreCalendar();
    const int64_t frames = engine.time().frameCount;
    if (!_recording.finished) {
        engine::Log::Info("Replay: played {0} frames of a recording that has no end; nothing to compare",
                          frames);
        return true;
    }
    // Files from different frames would differ for no useful reason, so a replay ended early
    // counts as not diverged; main turns only a false result into exit status 3.
    if (frames != _recording.endFrame) {
        engine::Log::Info("Replay: stopped at frame {0} of {1}; nothing to compare", frames,
                          _recording.endFrame);
        return true;
    }
    const std::string folder = engine::DataFolder::Path();
    bool same = true;
    for (const auto& [name, file] :
         {std::pair<std::string, std::string>{"save", "data.json"}, {"settings", "settings.json"}}) {
        const std::string recorded = _recording.Result(name);
        const std::string replayed = RunFacts::FileDigest(engine::FileSystem::Join(folder, file));
        // An empty recorded digest gives nothing to compare with, so that file is passed over. The
        // loop goes on after a difference, so both files get reported.
        if (recorded.empty() || recorded == replayed)
            continue;
        same = false;
        engine::Log::Error("Replay: DIVERGED: the {0} file ends as {1}, the recorded run's ended as {2}",
                           file, replayed, recorded);
    }
    if (same)
        engine::Log::Info("Replay: matched the recording: {0} frames, the same save and settings", frames);
    return same;
}

} // namespace app
