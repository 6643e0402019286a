/*
 * Checks how the configuration, the nickname list and the player's save come together when the
 * static data and local data services start. The fixture points the engine at a content folder of
 * its own holding a copy of the shipped main config. A test then writes a name list, and a save if
 * it needs one, before calling Boot, because Boot does the reading. Results are read back through
 * the static data service that Boot returns.
 */
#include "DataTestSupport.h"

#include "Configs/ConfigurationError.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/SaveReadData/PersistentLocalDataService.h"
#include "MyServices/StaticData/ResourceStaticDataService.h"
#include "MyServices/StaticData/StaticDataNames.h"
#include "engine/math/Random.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using MyServices::ResourceStaticDataService;
using MyServices::StaticDataService;

// Splitting gives one piece more than there are newlines: three newlines make four pieces, the
// last one empty. By the same rule empty text gives a list with one empty string, not an empty
// list.
TEST(NickNames, SplitKeepsEveryPieceIncludingTheEmptyLastOne) {
    EXPECT_EQ(ResourceStaticDataService::SplitLines("Ace\nBolt\nComet\n"),
              (std::vector<std::string>{"Ace", "Bolt", "Comet", ""}));
    EXPECT_EQ(ResourceStaticDataService::SplitLines(""), (std::vector<std::string>{""}));
    EXPECT_EQ(ResourceStaticDataService::SplitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
}

// Registers the services the way start-up does, against a content folder of the test's own.
class StaticDataLoading : public ::testing::Test {
protected:
    void SetUp() override {
        _previousContent = engine::Resources::ContentFolder();
        // The directory has to exist before the copy, since copy_file does not create missing
        // parents.
        std::filesystem::create_directory(folder.File("content"));
        std::filesystem::copy_file(std::string(AIRSTRIKE_CONTENT_DIR) + "/MainGameConfig.json",
                                   folder.File("content/MainGameConfig.json"));
        engine::Resources::SetContentFolder(folder.File("content"));
        engine::Settings::SetInt("firstLaunch", 1);
        // A fixed seed makes draws from the shared generator repeat from run to run.
        engine::Random::Shared().Seed(77);
    }
    void TearDown() override { engine::Resources::SetContentFolder(_previousContent); }

    // SetUp leaves bot_names.txt out, so a test that skips this call boots without a name list.
    // The temporary stream closes at the end of the statement, so the text is on disk before Boot
    // runs.
    void WriteNames(const std::string& text) { std::ofstream(folder.File("content/bot_names.txt")) << text; }

    // Loads the static data before the local data service sets the data. An exception from
    // LoadStaticData leaves Boot before SetDataService is reached. The container owns both
    // services; the returned pointer is only borrowed.
    StaticDataService* Boot() {
        auto& services = Infrastructure::AllServices::Container();
        services.RegisterSingle<MyServices::LocalDataService>(
            std::make_unique<MyServices::PersistentLocalDataService>());
        auto* staticData =
            services.RegisterSingle<StaticDataService>(std::make_unique<ResourceStaticDataService>());
        staticData->LoadStaticData();
        services.Single<MyServices::LocalDataService>()->SetDataService();
        return staticData;
    }

    // As a member it outlives TearDown, so the previous content folder is restored before this one
    // goes away.
    data_test::DataFolderScope folder;

private:
    std::string _previousContent;
};

TEST_F(StaticDataLoading, ANewGameGetsAFreshTreeAndDrawsNamesFromEveryLineIncludingTheEmptyOne) {
    WriteNames("Ace\nBolt\nComet\n");
    auto* staticData = Boot();
    ASSERT_NE(staticData->GetMainGameConfig(), nullptr);
    EXPECT_EQ(staticData->GetDataHolder()->aircraftsData.aircrafts.size(), 6u);

    const auto all = staticData->GetNickNames(StaticDataService::kNickNamesCount);
    ASSERT_EQ(all.size(), 240u);
    // 240 names from four lines must repeat, so the set shows which lines were drawn.
    const std::set<std::string> drawn(all.begin(), all.end());
    EXPECT_EQ(drawn, (std::set<std::string>{"Ace", "Bolt", "Comet", ""}));

    // Smaller requests return the front of the same drawn list, so repeated calls agree, and a
    // request for 1000 is cut to the 240 there are.
    const auto firstTen = staticData->GetNickNames(10);
    EXPECT_EQ(firstTen, std::vector<std::string>(all.begin(), all.begin() + 10));
    EXPECT_EQ(staticData->GetNickNames(10), firstTen);
    EXPECT_EQ(staticData->GetNickNames(1000).size(), 240u);
}

TEST_F(StaticDataLoading, ASavedGameIsReadOverTheNewGameDefaults) {
    WriteNames("Ace");
    // A save from before boosters existed: its missing keys take the new game's values.
    folder.Write(
        "data.json",
        R"({"currentLevelCounter":14,"aircraftsData":{"aircrafts":[{"aircraftType":1,"isActive":true}]}})");
    auto* staticData = Boot();
    const auto& data = *staticData->GetDataHolder();
    EXPECT_EQ(data.currentLevelCounter, 14);
    // A list present in the save replaces the default one: one aircraft, not six. The boosters,
    // absent from the save, keep their defaults.
    ASSERT_EQ(data.aircraftsData.aircrafts.size(), 1u);
    EXPECT_EQ(data.aircraftsData.GetActiveAircraft()->aircraftType, GameplayCore::AircraftType::Bayraktar);
    EXPECT_EQ(data.boostersData.boosterEntities.size(), 3u);
    EXPECT_EQ(data.boostersData.GetActiveBoosters().size(), 1u);
}

TEST_F(StaticDataLoading, WindowsAreLookedUpByScreenType) {
    WriteNames("Ace");
    auto* staticData = Boot();
    EXPECT_EQ(staticData->LoadWindow(UI::ScreenType::WinScreen), std::optional<std::string>("WinScreen"));
    EXPECT_EQ(staticData->LoadWindow(UI::ScreenType::AircraftScreen), std::nullopt);
}

TEST_F(StaticDataLoading, MissingNicknamesStopStartUp) {
    EXPECT_THROW(Boot(), Configs::ConfigurationError);
}

} // namespace
