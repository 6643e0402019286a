/*
 * Every battle test gets its own small world here and leaves none of it to the next. SetUp points
 * the data folder at a new temporary directory, resets the process-wide state (service container,
 * global variables, settings, random seed, log level), then creates the engine and registers the
 * services on top of it. BuildLevel and StartLevel create the scene through that engine, and Data
 * and Config reach into the registered static data service, so they work only between SetUp and
 * TearDown. TearDown undoes the shared state and deletes the directory.
 */
#include "BattleFixture.h"

#include "Configs/MainGameConfigLoader.h"
#include "GameplayCore/Level/LevelTargetsHolder.h"
#include "Global/GlobalVariables.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/SaveReadData/PersistentLocalDataService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "engine/async/Scheduler.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace battle_test {
namespace {

// Loading nick names does nothing here, so the battle tests run without that data.
class TestStaticDataService : public MyServices::StaticDataService {
public:
    void LoadNickNames(int) override {}
};

// Binary mode keeps the bytes as they are on disk, which the save decoder needs. A file that can't
// be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// TService is the type the service is looked up by and TImpl the class that is built; they differ
// when a test or platform variant stands behind an interface. Ownership moves into the container,
// so the returned pointer must not be deleted.
template <class TService, class TImpl = TService, class... Args> TImpl* Register(Args&&... args) {
    return Infrastructure::AllServices::Container().RegisterSingle<TService>(
        std::make_unique<TImpl>(std::forward<Args>(args)...));
}

} // namespace

void BattleTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "airstrike-battle-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real directory name only
    // after this call succeeds.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    _dataDir = pattern;
    // The folder is switched before the settings are reloaded, so the reload happens with the new
    // folder in force. TearDown keeps the same order.
    engine::DataFolder::Override(_dataDir);
    engine::Settings::Reload();
    Infrastructure::AllServices::Container().ResetForTests();
    Global::GlobalVariables::ResetForTests();
    // A constant seed makes random choices, such as which target a ship aims at, repeat from run
    // to run.
    engine::Random::Shared().Seed(11);
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    _engine = std::make_unique<engine::Engine>();
    _engine->GetOrAddSystem<engine::Scheduler>();
    engine::PhysicsWorld::Of(*_engine);

    using namespace MyServices;
    Register<LocalDataService, PersistentLocalDataService>();
    // The pointer is kept because the screens and currency services take it in their constructors,
    // so this registration has to come before theirs.
    auto* staticData = Register<StaticDataService, TestStaticDataService>();
    staticData->SetMainGameConfig(Configs::MainGameConfigLoader::Parse(
        ReadText(std::string(AIRSTRIKE_CONTENT_DIR) + "/MainGameConfig.json"), "MainGameConfig.json"));
    // Configuration and player data are both in place before SetDataService runs on the local data
    // service.
    staticData->SetDataHolder(Data::DataHolder::CreateFresh());
    Infrastructure::AllServices::Container().Single<LocalDataService>()->SetDataService();

    // The two tagged UI objects exist before ScreensService, whose tags they carry, is registered
    // and initialized.
    auto* root = _engine->CreateGameObject("UIRoot");
    root->tag = ScreensService::UIRootTag;
    root->AddComponent<engine::ui::RectTransform>();
    root->AddComponent<engine::ui::Canvas>();
    auto* top = _engine->CreateGameObject("UITopLayer", &root->transform());
    top->tag = ScreensService::UITopLayerTag;
    top->AddComponent<engine::ui::RectTransform>()->Stretch();

    Register<ScreensService>(staticData);
    Register<CurrencyService>(staticData);
    Register<TutorialsService>();
    Register<AudioService>();
    auto& services = Infrastructure::AllServices::Container();
    // Both calls come after the last registration, so a service that looks up another one finds it
    // whatever the order above.
    services.DeclareOtherServices();
    services.Initialize();
}

// The services go first, while the engine and its objects still exist, and the engine follows
// before the globals are reset.
void BattleTest::TearDown() {
    Infrastructure::AllServices::Container().ResetForTests();
    _engine.reset();
    Global::GlobalVariables::ResetForTests();
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    engine::DataFolder::Override("");
    engine::Settings::Reload();
    // With an error code, remove_all reports a failed deletion without throwing, so a leftover
    // directory can't fail a test.
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

Data::DataHolder& BattleTest::Data() {
    return *Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>()->GetDataHolder();
}

// The cast lets a test edit the configuration in place. SetUp parses it anew for each test, so an
// edit doesn't reach the next one.
Configs::MainGameConfig& BattleTest::Config() {
    return const_cast<Configs::MainGameConfig&>(*Infrastructure::AllServices::Container()
                                                     .Single<MyServices::StaticDataService>()
                                                     ->GetMainGameConfig());
}

// Targets() holds raw pointers in the order of the specs, so index 2 is the third spec. They
// dangle once an object is removed from the scene, and a second call drops the earlier list.
GameplayCore::LevelManager& BattleTest::BuildLevel(const std::vector<TargetSpec>& targets) {
    _targets.clear();
    GameplayCore::LevelManager* manager = nullptr;
    _engine->Construct([&] {
        manager = _engine->CreateGameObject("LevelManager")->AddComponent<GameplayCore::LevelManager>();
        auto* holder = _engine->CreateGameObject("Targets");
        holder->AddComponent<GameplayCore::LevelTargetsHolder>();
        int i = 0;
        for (const auto& spec : targets) {
            auto* go = _engine->CreateGameObject("Target" + std::to_string(i++), &holder->transform());
            auto* target = go->AddComponent<GameplayCore::DestroyableObject>();
            target->teamType = spec.team;
            target->isMandatoryTarget = spec.mandatory;
            // The kind is looked up here, so a test that adds its own kinds must do so before
            // building the level.
            target->config = Config().GetDestroyableObjectConfig(spec.config);
            _targets.push_back(target);
        }
    });
    return *manager;
}

GameplayCore::LevelManager& BattleTest::StartLevel(GameplayCore::LevelScenarioType scenario,
                                                   const std::vector<TargetSpec>& targets) {
    auto& manager = BuildLevel(targets);
    // Variants count from one and levelConfigs from zero, so variant 1 uses entry 0. The scenario
    // is written there before PrepareLevel runs.
    Global::GlobalVariables::currentLevelVariant = 1;
    Config().levelConfigs.at(0).scenarioType = scenario;
    manager.PrepareLevel();
    return manager;
}

// An absent file and one that fails to decode both give nullopt, so a test can't tell them apart
// by the result.
std::optional<Data::DataHolder> BattleTest::ReadSave() const {
    const auto path = std::filesystem::path(_dataDir) / MyServices::PersistentLocalDataService::DataFileName;
    if (!std::filesystem::exists(path))
        return std::nullopt;
    Data::DataHolder read;
    if (!MyServices::PersistentLocalDataService::Decode(ReadText(path.string()), read).Ok())
        return std::nullopt;
    return read;
}

void BattleTest::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        _engine->RunFrame(dt);
}

} // namespace battle_test
