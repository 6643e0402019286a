// The save against everything a device does to files: a crash or a failure at each step of a save, a full
// disk, a read-only folder, a settings write that fails on the first launch, and save files that are
// damaged, hostile or hold values the game cannot use.
#include "DataTestSupport.h"

#include "Data/DataHolder.h"
#include "FaultyFileLayer.h"
#include "MyServices/SaveReadData/PersistentLocalDataService.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

using engine::LogLevel;
using engine::testing::FaultyFileLayer;
using engine::testing::FileStep;
using MyServices::PersistentLocalDataService;

// Sets only the level, leaving the other fields at their defaults, so the level is enough to tell
// which save was loaded.
Data::DataHolder AtLevel(int level) {
    Data::DataHolder data;
    data.currentLevelCounter = level;
    return data;
}

// Uses the service's own encoder, so the result can be planted as a save file or compared byte for
// byte with one.
std::string SaveText(int level) {
    return PersistentLocalDataService::Encode(AtLevel(level));
}

// What the next start of the game finds: the settings and the save read afresh from the folder.
std::optional<Data::DataHolder> NextStart() {
    // Without the reload, a setting that only reached memory would look stored, and a marker lost
    // on disk would go unnoticed.
    engine::Settings::Reload();
    PersistentLocalDataService service;
    return service.GetDataHolder();
}

// Runs each test as a launch after the first one. Without the stored marker the service would
// treat the planted save as a leftover and delete it, so the first-launch test removes the marker
// itself.
class SaveSurvival : public ::testing::Test {
protected:
    // The folder member is built before SetUp runs, so this setting is stored in the temporary
    // folder.
    void SetUp() override { engine::Settings::SetInt("firstLaunch", 1); }

    data_test::DataFolderScope folder;
};

// Replays one save, from level 5 to level 6, with a different fault in each round, then starts the
// game again without the fault. Whatever happened, the next start must find level 5 or level 6,
// with no leftover temporary files and nothing moved aside as corrupt.
TEST_F(SaveSurvival, ACrashOrFailureAtAnyStepLeavesThePreviousOrTheNewSave) {
    // Fail makes one step return an error and lets the save react to it; Stop ends the save at
    // that step, as if the process had died. FullDisk and ReadOnly are conditions of the whole
    // layer, so for them the file and step of a case only label the trace.
    enum class Fault { Fail, Stop, FullDisk, ReadOnly };
    struct Case {
        const char* file;
        FileStep step;
        Fault fault;
        int loads;          // level counter the next start reads
        bool savedReported; // what SaveDataFile returned (not checked after a stop: the process is gone)
    };
    const char* bak = "data.json.bak";
    const char* save = "data.json";
    // The rows follow the order of a save. A stop at the backup's folder sync still loads 5,
    // because data.json has not been touched yet, while the same stop at the folder sync of
    // data.json loads 6, because its rename is already done.
    const std::vector<Case> cases{
        // The backup of the file being replaced is written first, as a save of its own.
        {bak, FileStep::TemporaryWrite, Fault::Fail, 5, false},
        {bak, FileStep::TemporaryWrite, Fault::Stop, 5, false},
        {bak, FileStep::FileSync, Fault::Fail, 5, false},
        {bak, FileStep::FileSync, Fault::Stop, 5, false},
        {bak, FileStep::Rename, Fault::Fail, 5, false},
        {bak, FileStep::Rename, Fault::Stop, 5, false},
        {bak, FileStep::FolderSync, Fault::Fail, 6, true},
        {bak, FileStep::FolderSync, Fault::Stop, 5, false},
        {save, FileStep::TemporaryWrite, Fault::Fail, 5, false},
        {save, FileStep::TemporaryWrite, Fault::Stop, 5, false},
        {save, FileStep::FileSync, Fault::Fail, 5, false},
        {save, FileStep::FileSync, Fault::Stop, 5, false},
        {save, FileStep::Rename, Fault::Fail, 5, false},
        {save, FileStep::Rename, Fault::Stop, 5, false},
        // Once renamed the new save is in place; an unflushed folder is only worth a warning.
        {save, FileStep::FolderSync, Fault::Fail, 6, true},
        {save, FileStep::FolderSync, Fault::Stop, 6, false},
        {save, FileStep::TemporaryWrite, Fault::FullDisk, 5, false},
        {save, FileStep::TemporaryWrite, Fault::ReadOnly, 5, false},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.file) + " " + engine::testing::ToString(c.step) + " " +
                                 (c.fault == Fault::Fail       ? "fails"
                                  : c.fault == Fault::Stop     ? "stops the process"
                                  : c.fault == Fault::FullDisk ? "on a full disk"
                                                               : "in a read-only folder");
        SCOPED_TRACE(what);
        // The folder is shared by the rounds, so both files are reset each time. Three levels tell
        // the sources apart: 4 is the old backup, 5 the current save and 6 the one being written.
        // Loading 4 would mean that the current save was lost, and no case accepts that.
        folder.Write("data.json", SaveText(5));
        folder.Write("data.json.bak", SaveText(4));
        {
            // The layer lives only in this block, so the next start below works with ordinary file
            // operations.
            FaultyFileLayer layer;
            if (c.fault == Fault::Fail)
                layer.FailAt(c.file, c.step);
            else if (c.fault == Fault::Stop)
                layer.StopAt(c.file, c.step);
            else if (c.fault == Fault::FullDisk)
                layer.FullDisk();
            else
                layer.ReadOnlyFolders();
            engine::LogCapture log;
            PersistentLocalDataService service;
            const auto next = AtLevel(6);
            const bool saved = service.SaveDataFile(&next);
            // Guards against a case that passes because its fault was not reached, for example
            // after a step of the save is renamed or dropped.
            if (c.fault == Fault::Fail || c.fault == Fault::Stop) {
                ASSERT_TRUE(layer.Triggered()) << "the save never reached that step";
            }
            // After a stop the return value and the log mean nothing, since a dead process could
            // not act on them; only what lies on disk counts.
            if (c.fault != Fault::Stop) {
                EXPECT_EQ(saved, c.savedReported);
                if (!saved) {
                    EXPECT_TRUE(log.Contains(LogLevel::Error, "the previous save is kept"));
                    EXPECT_EQ(folder.Read("data.json"), SaveText(5)) << "a failed save leaves the old file";
                }
            }
        }
        // A second capture, so that errors logged by the failed save do not count against the
        // start that follows it.
        engine::LogCapture log;
        const auto loaded = NextStart();
        ASSERT_TRUE(loaded.has_value()) << "never a fresh game";
        EXPECT_EQ(loaded->currentLevelCounter, c.loads);
        EXPECT_TRUE(folder.Named("data.json.corrupt-").empty()) << "never a torn save";
        EXPECT_TRUE(folder.Named("data.json.tmp-").empty() && folder.Named("data.json.bak.tmp-").empty())
            << "what a stopped save left behind is cleared";
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

// The order at stake is marker first, deletion second. If the old save were deleted while the
// marker could not be stored, the player would lose it, and the following start would again count
// as a first launch and delete the newer progress too.
TEST_F(SaveSurvival, TheFirstLaunchDeletesTheOldSaveOnlyOnceItsMarkerIsStored) {
    engine::Settings::DeleteKey("firstLaunch");
    folder.Write("data.json", SaveText(5));
    {
        FaultyFileLayer layer;
        // ENOSPC stands for a disk that fills up while the settings are being replaced. The save
        // further down succeeds with the layer still in place, so this fault strikes once and the
        // retry gets through.
        layer.FailAt("settings.json", FileStep::Rename, ENOSPC);
        engine::LogCapture log;
        PersistentLocalDataService service;
        const auto kept = service.GetDataHolder();
        ASSERT_TRUE(kept.has_value()) << "an unstored marker deletes nothing";
        EXPECT_EQ(kept->currentLevelCounter, 5);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "keeping the old save"));
        EXPECT_EQ(folder.Read("settings.json"), "{}");

        // The player goes on; the save first retries the settings write, so the marker reaches the disk
        // before the progress does.
        const auto progress = AtLevel(7);
        ASSERT_TRUE(service.SaveDataFile(&progress));
        EXPECT_EQ(folder.Read("settings.json"), "{\"firstLaunch\":1}");
    }
    // Reloading proves that the marker is on disk. Had it stayed in memory only, this start would
    // delete level 7 and return nothing.
    const auto loaded = NextStart();
    ASSERT_TRUE(loaded.has_value()) << "the next start must not take itself for the first launch";
    EXPECT_EQ(loaded->currentLevelCounter, 7);
}

// Encoding writes the bad numbers unchanged, so the correction has to happen on loading. Level and
// rank have different lower bounds, 1 and 0, but share the upper one.
TEST_F(SaveSurvival, OutOfRangeValuesAreBroughtIntoRangeWithAWarningAndNothingElseChanges) {
    struct Case {
        int level, rank;
        int loadedLevel, loadedRank;
        const char* warning;
    };
    const int max = Data::DataHolder::MaxCounter;
    const std::vector<Case> cases{
        {0, 0, 1, 0, "currentLevelCounter 0 is below 1; using 1"},
        {-40, 3, 1, 3, "currentLevelCounter -40 is below 1; using 1"},
        {12, -1, 12, 0, "currentRankIndex -1 is below 0; using 0"},
        {2147483647, 2147483647, max, max, "currentRankIndex 2147483647 is above 1000000000"},
        // Ranks past the configured list are real progress: lookups clamp, the index is kept.
        {30, 500, 30, 500, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.rank));
        Data::DataHolder stored = AtLevel(c.level);
        stored.currentRankIndex = c.rank;
        // Both values differ from their defaults, true and 1, so a load that reset the whole tree
        // instead of correcting one counter would fail the comparison below.
        stored.hasBanner = false;
        stored.dailyRewardData.dayCounter = 4;
        folder.Write("data.json", PersistentLocalDataService::Encode(stored));
        engine::LogCapture log;
        const auto loaded = NextStart();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->currentLevelCounter, c.loadedLevel);
        EXPECT_EQ(loaded->currentRankIndex, c.loadedRank);
        if (c.warning)
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        else
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        // Only the two counters are replaced by their corrected values; comparing the encoded
        // texts then covers every other saved field at once.
        Data::DataHolder expected = stored;
        expected.currentLevelCounter = c.loadedLevel;
        expected.currentRankIndex = c.loadedRank;
        EXPECT_EQ(PersistentLocalDataService::Encode(*loaded), PersistentLocalDataService::Encode(expected));
    }
}

TEST_F(SaveSurvival, ASaveTooDeepOrTooLargeIsMovedAsideAndTheBackupLoaded) {
    // Each text breaks one limit only. The first is 400,000 bytes long, far shorter than the
    // second, but 200,000 levels deep. The second is flat, valid JSON with a string of 5,242,880
    // characters; its level 3 would be loaded if its size were not checked.
    const std::vector<std::pair<std::string, const char*>> cases{
        {std::string(200'000, '[') + std::string(200'000, ']'), "nested deeper than 64 levels"},
        {"{\"currentLevelCounter\":3,\"x\":\"" + std::string(5u << 20, 'x') + "\"}", "larger than"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(error);
        folder.Write("data.json", text);
        folder.Write("data.json.bak", SaveText(9));
        engine::LogCapture log;
        const auto loaded = NextStart();
        ASSERT_TRUE(loaded.has_value());
        // Level 9 exists only in the backup, so it proves where the data came from.
        EXPECT_EQ(loaded->currentLevelCounter, 9);
        EXPECT_TRUE(log.Contains(LogLevel::Error, error));
        const auto aside = folder.Named("data.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(folder.Read(aside[0]).size(), text.size()) << "the hostile file is kept whole, aside";
        // Cleared so that the next case again finds exactly one file set aside.
        std::filesystem::remove(folder.File(aside[0]));
    }
}

} // namespace
