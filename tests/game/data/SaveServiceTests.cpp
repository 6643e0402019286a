/*
 * Runs the save service against real files in a temporary folder and checks what it loads, keeps,
 * moves aside and logs. Loading tries data.json first and falls back to data.json.bak, setting an
 * unreadable save aside under a new name. Saving turns the file it replaces into the backup. The
 * first-launch marker in the settings decides whether an existing save is kept or deleted, so the
 * fixture stores it before each test and the first-launch test removes it again.
 */
#include "DataTestSupport.h"

#include "Data/DataHolder.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/SaveReadData/PersistentLocalDataService.h"
#include "MyServices/StaticData/ResourceStaticDataService.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using MyServices::PersistentLocalDataService;

// Only the level differs from the defaults, so it identifies a save throughout these tests.
Data::DataHolder ProgressAtLevel(int level) {
    Data::DataHolder data;
    data.currentLevelCounter = level;
    return data;
}

std::string SaveTextAtLevel(int level) {
    return PersistentLocalDataService::Encode(ProgressAtLevel(level));
}

// Captures the log for the whole test, including what the service writes while it is being
// constructed.
class SaveService : public ::testing::Test {
protected:
    // A launch after the first one: the first-launch setting is already stored.
    void SetUp() override { engine::Settings::SetInt("firstLaunch", 1); }

    // Declared before the log so that it is built first and destroyed last.
    data_test::DataFolderScope folder;
    engine::LogCapture log;
};

TEST_F(SaveService, LogsTheDataFolderAndHasNothingWithoutASave) {
    PersistentLocalDataService service;
    EXPECT_EQ(service.PersistentPath(), folder.Path());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, folder.Path()));
    EXPECT_FALSE(service.GetDataHolder().has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Levels 5 and 4 belong to an earlier installation and must both go, or the backup would bring the
// old game back. Level 8 is saved afterwards and has to survive the second launch, which shows
// that the deletion happens only once.
TEST_F(SaveService, FirstLaunchDeletesTheOldSaveAndItsBackupThenLaterLaunchesReadIt) {
    engine::Settings::DeleteKey("firstLaunch");
    folder.Write("data.json", SaveTextAtLevel(5));
    folder.Write("data.json.bak", SaveTextAtLevel(4));
    {
        PersistentLocalDataService first;
        EXPECT_FALSE(first.GetDataHolder().has_value());
        EXPECT_FALSE(folder.Exists("data.json"));
        EXPECT_FALSE(folder.Exists("data.json.bak"));
        EXPECT_TRUE(engine::Settings::HasKey("firstLaunch"));
        const auto eight = ProgressAtLevel(8);
        ASSERT_TRUE(first.SaveDataFile(&eight));
    }
    engine::Settings::Reload();
    PersistentLocalDataService second;
    const auto read = second.GetDataHolder();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->currentLevelCounter, 8);
}

// With unreadable settings the marker is missing, just as on a first launch. The service has to
// tell the two apart, keep the save and store the marker again, so that the next launch is not
// misled either.
TEST_F(SaveService, ACorruptSettingsFileIsNotMistakenForAFirstLaunch) {
    folder.Write("data.json", SaveTextAtLevel(6));
    folder.Write("settings.json", "{\"firstLaunch\":1,"); // cut off mid-write
    engine::Settings::Reload();
    PersistentLocalDataService service;
    const auto read = service.GetDataHolder();
    ASSERT_TRUE(read.has_value()) << "the save outlives the lost settings";
    EXPECT_EQ(read->currentLevelCounter, 6);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "stored settings were lost"));
    EXPECT_TRUE(engine::Settings::HasKey("firstLaunch"));
}

TEST_F(SaveService, EverySaveKeepsTheFileItReplacesAsBackup) {
    PersistentLocalDataService service;
    const auto first = ProgressAtLevel(2);
    const auto second = ProgressAtLevel(3);
    ASSERT_TRUE(service.SaveDataFile(&first));
    // The first save replaces nothing, so there is nothing to back up yet.
    EXPECT_FALSE(folder.Exists("data.json.bak"));
    ASSERT_TRUE(service.SaveDataFile(&second));
    EXPECT_EQ(folder.Read("data.json"), SaveTextAtLevel(3));
    EXPECT_EQ(folder.Read("data.json.bak"), SaveTextAtLevel(2));
}

TEST_F(SaveService, ACorruptSaveIsMovedAsideAndTheBackupIsLoaded) {
    // The text stops before the value, so parsing fails as a whole and no level can be taken from
    // it.
    folder.Write("data.json", R"({"currentLevelCounter":)");
    folder.Write("data.json.bak", SaveTextAtLevel(6));
    PersistentLocalDataService service;
    const auto read = service.GetDataHolder();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->currentLevelCounter, 6);
    // The broken text is kept unchanged under a new name, so it stays available and is out of the
    // way of the next save.
    const auto aside = folder.Named("data.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(folder.Read(aside[0]), R"({"currentLevelCounter":)");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, folder.File("data.json")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not valid JSON"));

    // The next save must not overwrite the good backup with anything but the file it replaces.
    const auto next = ProgressAtLevel(7);
    ASSERT_TRUE(service.SaveDataFile(&next));
    // Neither the broken text nor the new level 7 may end up here.
    EXPECT_EQ(folder.Read("data.json.bak"), SaveTextAtLevel(6));
}

// This text is valid JSON with a value of the wrong kind. It is treated like a torn file, and the
// error names the field.
TEST_F(SaveService, ACorruptSaveWithoutBackupStartsANewGameAndKeepsTheFile) {
    folder.Write("data.json", R"({"currentLevelCounter":"seven"})");
    PersistentLocalDataService service;
    EXPECT_FALSE(service.GetDataHolder().has_value());
    const auto aside = folder.Named("data.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(folder.Read(aside[0]), R"({"currentLevelCounter":"seven"})");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "currentLevelCounter"));
}

// A missing save is not taken as a new game while a backup exists.
TEST_F(SaveService, AMissingSaveFallsBackToItsBackup) {
    folder.Write("data.json.bak", SaveTextAtLevel(9));
    PersistentLocalDataService service;
    const auto read = service.GetDataHolder();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->currentLevelCounter, 9);
}

TEST_F(SaveService, AFailedSaveIsReportedAndLeavesTheOldFile) {
    folder.Write("data.json", SaveTextAtLevel(2));
    // A folder where the backup belongs makes the save fail before anything is replaced.
    std::filesystem::create_directory(folder.File("data.json.bak"));
    // The inner folder keeps the blocking one from being empty, so a plain remove cannot clear it
    // out of the way.
    std::filesystem::create_directory(folder.File("data.json.bak/blocker"));
    PersistentLocalDataService service;
    const auto data = ProgressAtLevel(3);
    EXPECT_FALSE(service.SaveDataFile(&data));
    EXPECT_EQ(folder.Read("data.json"), SaveTextAtLevel(2));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "data.json"));
}

TEST_F(SaveService, SavingWithoutATreeWritesTheLiveOne) {
    auto& services = Infrastructure::AllServices::Container();
    auto* local =
        services.RegisterSingle<MyServices::LocalDataService>(std::make_unique<PersistentLocalDataService>());
    auto* staticData = services.RegisterSingle<MyServices::StaticDataService>(
        std::make_unique<MyServices::ResourceStaticDataService>());
    // Links the save service to the service that holds the live tree. The level is changed after
    // this call, so finding 21 in the file shows that saving reads the tree at that moment and not
    // a copy made here.
    local->SetDataService();
    staticData->GetDataHolder()->currentLevelCounter = 21;
    ASSERT_TRUE(local->SaveDataFile());
    EXPECT_EQ(folder.Read("data.json"), SaveTextAtLevel(21));
}

TEST_F(SaveService, DeleteAllDataRemovesTheSaveAndItsBackup) {
    folder.Write("data.json", SaveTextAtLevel(2));
    folder.Write("data.json.bak", SaveTextAtLevel(1));
    PersistentLocalDataService service;
    service.DeleteAllData();
    EXPECT_FALSE(folder.Exists("data.json"));
    EXPECT_FALSE(folder.Exists("data.json.bak"));
    // Deleting again with no files left must not count as an error.
    service.DeleteAllData();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

} // namespace
