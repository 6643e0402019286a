/*
 * Drives the whole game through its state machine: boot to the menu, flight to a level and back,
 * saving on pause, restarting from a save, and starting with damaged content. A test boots a
 * GameHarness and then steps frames until a state or condition is reached or a time limit passes.
 * Tests that need altered content create a ContentCopy before the harness, so that the boot reads
 * the edited files.
 */
#include "GameHarness.h"

#include "Data/DataHolder.h"
#include "Global/GlobalVariables.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/LevelState.h"
#include "Infrastructure/States/LoadLevelState.h"
#include "Infrastructure/States/LoadMenuState.h"
#include "Infrastructure/States/MenuState.h"
#include "Menu/MenuManager.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Infrastructure;
using testing_support::GameHarness;

namespace {

// Looks the holder up on each call. A reference kept across a restart could belong to the previous
// run, so tests call this again instead of storing the result.
Data::DataHolder& LiveData() {
    return *AllServices::Container().Single<MyServices::StaticDataService>()->GetDataHolder();
}

TEST(GameFlow, BootWalksFromInitialToTheMenuAndLogsEachState) {
    // Created before the harness so that messages from the boot itself are captured.
    engine::LogCapture log;
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilState<MenuState>(5.f));
    EXPECT_EQ(game.Engine().ActiveScene()->Name(), "Menu");
    EXPECT_TRUE(log.Contains("Entering LoadMenuState (first launch: true)"));
    EXPECT_TRUE(log.Contains("Entering MenuState"));
    // The bootstrap object and the UI root outlive the scene change.
    EXPECT_NE(GameBootstrapper::instance, nullptr);
    EXPECT_EQ(GameBootstrapper::instance->gameObject().scene(), game.Engine().PersistentScene());
    EXPECT_EQ(Global::GlobalVariables::currentLevelVariant, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(GameFlow, MenuToLevelAndBack) {
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilState<MenuState>(5.f));
    auto* menu = game.Engine().FindObjectOfType<Menu::MenuManager>();
    ASSERT_NE(menu, nullptr);
    menu->FlyToMission();
    // The loading state must be seen before the level state, so a jump straight into the level
    // would fail here.
    ASSERT_TRUE(game.StepUntilState<LoadLevelState>(10.f));
    ASSERT_TRUE(game.StepUntilState<LevelState>(5.f));
    EXPECT_EQ(game.Engine().ActiveScene()->Name(), "Level 1");

    // Returns by entering the state directly, without going through a button in the level.
    GameBootstrapper::instance->GetGameStateMachine()->Enter<LoadMenuState, LoadMenuStateData>({false});
    ASSERT_TRUE(game.StepUntilState<MenuState>(5.f));
    EXPECT_EQ(game.Engine().ActiveScene()->Name(), "Menu");
}

// The three cases that must not write come first and the one that writes comes last. Once a save
// file exists, its mere presence can no longer show that a pause or resume left the disk alone.
TEST(GameFlow, PauseSavesOnlyAfterStartUpWhileAllowedAndNeverOnResume) {
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    // The "Initial" scene is loaded but the bootstrap object has not started yet.
    game.Engine().SendApplicationPause(true);
    EXPECT_FALSE(engine::FileSystem::Exists(game.SavePath()));

    ASSERT_TRUE(game.StepUntilState<MenuState>(5.f));
    // This is a global flag, so it has to be switched back on below before the final pause can
    // save.
    Global::GlobalVariables::canSaveOnAppPause = false;
    game.Engine().SendApplicationPause(true);
    EXPECT_FALSE(engine::FileSystem::Exists(game.SavePath()));

    Global::GlobalVariables::canSaveOnAppPause = true;
    game.Engine().SendApplicationPause(false);
    EXPECT_FALSE(engine::FileSystem::Exists(game.SavePath()));

    // A changed counter lets the saved text be told from a new game's values.
    LiveData().currentLevelCounter = 7;
    game.Engine().SendApplicationPause(true);
    auto saved = game.ReadSave();
    ASSERT_TRUE(saved.has_value());
    // The search text has no space after the colon, so it depends on the save being written as
    // compact JSON.
    EXPECT_NE(saved->find("\"currentLevelCounter\":7"), std::string::npos);
}

TEST(GameFlow, ProgressSurvivesARestart) {
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilState<MenuState>(5.f));
    // Counter 25 is the first one past the 24 levels, so the restart also checks that the variant
    // is worked out again from the loaded save: it wraps to 10.
    LiveData().currentLevelCounter = 25;
    game.Engine().SendApplicationPause(true);

    game.Restart();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilState<MenuState>(5.f));
    EXPECT_EQ(LiveData().currentLevelCounter, 25);
    EXPECT_EQ(Global::GlobalVariables::currentLevelVariant, 10) << "counter 25 of 24 levels cycling from 10";
}

// A copy of the shipped content with one value of one file replaced.
class ContentCopy {
public:
    // The text in `from` must match the file exactly, spacing included, and only its first
    // occurrence is replaced. A missing match is reported with EXPECT because ASSERT cannot return
    // from a constructor, which is why the replacement is guarded separately.
    ContentCopy(const std::string& from, const std::string& to,
                const std::string& file = "MainGameConfig.json") {
        // mkdtemp overwrites the six X characters in place, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/airstrike-content-XXXXXX";
        _dir = mkdtemp(pattern);
        // The target directory already exists, so the content's files and subfolders land directly
        // inside it.
        std::filesystem::copy(AIRSTRIKE_CONTENT_DIR, _dir, std::filesystem::copy_options::recursive);
        const std::string path = _dir + "/" + file;
        std::string text = *engine::FileSystem::ReadAllText(path);
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        engine::FileSystem::WriteAllTextAtomic(path, text);
        engine::Resources::SetContentFolder(_dir);
    }
    // The setting is cleared before the files go, so it does not point at a deleted folder. Tests
    // declare the copy before the harness, which means the harness is destroyed first.
    ~ContentCopy() {
        engine::Resources::SetContentFolder("");
        std::filesystem::remove_all(_dir);
    }

private:
    std::string _dir;
};

TEST(GameFlow, TestLevelIsReplayedOnEveryMenuLoad) {
    ContentCopy content("\"testLevel\": -1", "\"testLevel\": 5");
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilState<MenuState>(5.f));
    EXPECT_EQ(LiveData().currentLevelCounter, 5);
    EXPECT_EQ(Global::GlobalVariables::currentLevelVariant, 5);
    // Moves the counter off the test level, so the wait below can only succeed if the menu load
    // puts 5 back.
    LiveData().currentLevelCounter = 6;
    GameBootstrapper::instance->GetGameStateMachine()->Enter<LoadMenuState, LoadMenuStateData>({false});
    ASSERT_TRUE(game.StepUntil([] { return LiveData().currentLevelCounter == 5; }, 5.f));
}

TEST(GameFlow, BrokenConfigurationStopsStartUpNamingTheValue) {
    ContentCopy content("\"levelRewardCycle\": 5", "\"levelRewardCycle\": \"many\"");
    engine::LogCapture log;
    GameHarness game;
    // Boot still succeeds here: the wrong type only comes to light once frames run, and the
    // bootstrap object keeps the error. The broken files in the next test make Boot itself fail.
    ASSERT_TRUE(game.Boot());
    game.StepFrames(5);
    ASSERT_NE(GameBootstrapper::instance, nullptr);
    EXPECT_TRUE(GameBootstrapper::instance->StartupFailed());
    EXPECT_NE(GameBootstrapper::instance->StartupError().find("levelRewardCycle"), std::string::npos)
        << GameBootstrapper::instance->StartupError();
    EXPECT_FALSE(game.InState<MenuState>());
}

TEST(GameFlow, BrokenModelOrSceneFileStopsStartUpNamingTheFileAndField) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    };
    // Each case makes one edit and expects a message with the file, the path to the field and the
    // reason. Positions in brackets count from zero, so materials[4] is the fifth material. Two
    // cases insert a field next to the matched text instead of changing a value.
    const Case cases[] = {
        {"models/aircraft/Apache.json", "\"size\": [1.3, 1.1, 2.2]", "\"size\": [1.3, -1, 2.2]",
         "models/aircraft/Apache.json: parts[0].size: every extent must be above 0"},
        {"materials.json", "\"name\": \"Glass\", \"color\": [0.25, 0.45, 0.60]",
         "\"name\": \"Glass\", \"kind\": \"Shiny\", \"color\": [0.25, 0.45, 0.60]",
         "materials.json: materials[4].kind: \"Shiny\" is not a SurfaceKind name"},
        {"scenes/Menu.json", "\"template\": \"HomeBase\"", "\"template\": \"HomeBaseX\"",
         "scenes/Menu.json: objects[1].template: there is no template named 'HomeBaseX'"},
        {"physics_layers.json", "\"index\": 10", "\"index\": 40",
         "physics_layers.json: layers[2].index: a layer number is 0 to 31, not 40"},
        {"models/aircraft/Apache.json", "\"size\": [1.3, 1.1, 2.2]",
         "\"size\": [1.3, 1.1, 2.2], \"layer\": \"Rocks\"",
         "models/aircraft/Apache.json: parts[0].layer: there is no physics layer named 'Rocks'"},
    };
    for (const auto& c : cases) {
        // All three objects live for one pass of the loop, so every case starts from a fresh copy
        // with only its own edit.
        ContentCopy content(c.from, c.to, c.file);
        engine::LogCapture log;
        GameHarness game;
        EXPECT_FALSE(game.Boot()) << c.file;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.expected)) << c.expected;
    }
}

} // namespace
