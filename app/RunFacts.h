#pragma once
#include "engine/input/InputRecording.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// The choices a run makes outside its input, which its replay must make alike.
struct RunSetup {
    uint64_t seed = 1;
    // The level counter the run started at; -1 for the saved one.
    int level = -1;
    bool cheats = false;
    // Advertisements close themselves when their countdown ends (nobody is there to press).
    bool unattended = false;
    // The run went straight from the menu into the level (a picture of a level).
    bool enterLevel = false;
};

// What a recording notes about the run it was made of (the content and build it ran on, the data
// folder it started from, what the run ended with) and the one change both a recorded run and its replay
// make to stay repeatable: the calendar runs on the game clock.
struct RunFacts {
    // "sha256:<hex>" over every file of the content folder: names (relative, sorted) and bytes.
    static std::string ContentHash(const std::string& folder);
    // The build's source revision, compiled in ("unknown" outside a git checkout).
    static std::string BuildRevision();
    // "sha256:<hex>" of a file, or "none" when there is none.
    static std::string FileDigest(const std::string& path);

    // The data folder's files as a run finds them: every regular file at its top level except SQLite
    // stores (the analytics, which play no part in a run) and their journals. False with the reason
    // when a file cannot be read or is larger than a recording holds.
    static bool SnapshotDataFolder(const std::string& folder,
                                   std::vector<engine::InputRecording::StoredFile>& files,
                                   std::string& error);
    // Writes `files` into `folder`, which must be empty or not exist yet: a replay never writes over
    // somebody's progress. False with the reason otherwise.
    static bool RestoreDataFolder(const std::string& folder,
                                  const std::vector<engine::InputRecording::StoredFile>& files,
                                  std::string& error);

    // From now on the game's calendar (daily rewards, dates on screen) reads `startUnixSeconds` plus the
    // engine's unscaled time, whatever the wall clock says: a replay days later sees the same dates.
    static void RunCalendarOnGameClock(engine::Engine& engine, int64_t startUnixSeconds);
    static void RestoreCalendar();

    // Seconds east of UTC of the local time zone at `unixSeconds` (daily rewards turn at local midnight).
    static int64_t LocalUtcOffset(int64_t unixSeconds);
    // From now on local time is UTC plus `seconds`, whatever zone the machine is in: a replay keeps the
    // recorded run's midnight. False for an offset no zone has (beyond 18 hours).
    static bool UseUtcOffset(int64_t seconds);
};

} // namespace app
