/*
 * Gives each progression test its own world: a temporary data folder, reset global state, a fixed
 * random seed, an engine and static data built from the shipped configuration. SetUp has to run
 * first, since the services registered later are handed the static data and the UI objects live in
 * the engine. Registration then comes before StartServices, which handles whatever the container
 * holds at that moment. TearDown resets the same global state again, so nothing carries over to
 * the next test.
 */
#include "ProgressionFixture.h"

#include "Configs/MainGameConfigLoader.h"
#include "Global/GlobalVariables.h"
#include "MyServices/Aircrafts/AircraftsService.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/DailyReward/DailyRewardService.h"
#include "MyServices/NightVision/NightVisionService.h"
#include "MyServices/Rewards/RewardsService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/Store/StoreService.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "MyServices/VFX/VFXService.h"
#include "engine/async/Scheduler.h"
#include "engine/math/Random.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace progression_test {

namespace {
// Reads the whole file unchanged in binary mode. It throws nothing itself when the file cannot be
// opened; the text is then empty.
std::string ShippedConfigText() {
    std::ifstream in(std::string(AIRSTRIKE_CONTENT_DIR) + "/MainGameConfig.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

void ProgressionTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "airstrike-progression-XXXXXX").string();
    // mkdtemp writes the unique suffix over the X characters in place, which is why it needs the
    // string's own writable buffer.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    _dataDir = pattern;
    // The folder is switched before the settings are reloaded; the other way round, the reload
    // would run with the previous folder still in force.
    engine::DataFolder::Override(_dataDir);
    engine::Settings::Reload();
    Infrastructure::AllServices::Container().ResetForTests();
    Global::GlobalVariables::ResetForTests();
    // A fixed seed makes draws from the shared generator repeat from run to run.
    engine::Random::Shared().Seed(7);
    engine::DateTime::ClearClockOverride();
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    _engine = std::make_unique<engine::Engine>();
    _engine->GetOrAddSystem<engine::Scheduler>();

    // Registered under the base type, so services that ask for StaticDataService get the test
    // version. The container owns it and _staticData merely points to it.
    _staticData = Register<MyServices::StaticDataService, TestStaticDataService>();
    // The text is parsed afresh for each test, so values changed through Config() do not reach the
    // next one.
    _staticData->SetMainGameConfig(
        Configs::MainGameConfigLoader::Parse(ShippedConfigText(), "MainGameConfig.json"));
    _staticData->SetDataHolder(Data::DataHolder::CreateFresh());
}

void ProgressionTest::TearDown() {
    // Services go before the engine: some hold handles into its scene.
    Infrastructure::AllServices::Container().ResetForTests();
    _engine.reset();
    Global::GlobalVariables::ResetForTests();
    engine::DateTime::ClearClockOverride();
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    engine::DataFolder::Override("");
    engine::Settings::Reload();
    std::error_code ignored;
    // The error_code overload keeps a failed clean-up from throwing out of TearDown.
    std::filesystem::remove_all(_dataDir, ignored);
}

void ProgressionTest::StartServices() {
    auto& services = Infrastructure::AllServices::Container();
    // Declaring comes before initialising, and a service registered after this call would miss
    // both passes.
    services.DeclareOtherServices();
    services.Initialize();
}

engine::GameObject* ProgressionTest::BuildUIRoot() {
    auto* root = _engine->CreateGameObject("UIRoot");
    root->tag = MyServices::ScreensService::UIRootTag;
    root->AddComponent<engine::ui::RectTransform>();
    root->AddComponent<engine::ui::Canvas>();
    auto* top = _engine->CreateGameObject("UITopLayer", &root->transform());
    top->tag = MyServices::ScreensService::UITopLayerTag;
    top->AddComponent<engine::ui::RectTransform>()->Stretch();
    return root;
}

void ProgressionTest::RegisterProgressionServices() {
    using namespace MyServices;
    // The tagged objects must be in the scene before the services start.
    BuildUIRoot();
    Register<ScreensService>(_staticData);
    Register<CurrencyService>(_staticData);
    Register<VFXService>();
    Register<UpgradesService>();
    Register<RewardsService>();
    Register<DailyRewardService>();
    Register<TutorialsService>();
    Register<StoreService>();
    Register<AircraftsService>();
    Register<NightVisionService>();
    Register<AudioService>();
    StartServices();
}

void ProgressionTest::StepFrames(int frames, float dt) {
    // Time advances by dt alone, without waiting: at the default step, 30 frames are half a second
    // of game time.
    for (int i = 0; i < frames; ++i)
        _engine->RunFrame(dt);
}

} // namespace progression_test
