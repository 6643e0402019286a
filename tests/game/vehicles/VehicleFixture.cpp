/*
 * Implements the shared fixture: SetUp builds a fresh engine, services and a prepared level for
 * each test, and TearDown takes them down again. Services, globals, the random generator and the
 * log level are process-wide, so they are reset or set explicitly to keep one test from affecting
 * the next. The remaining methods advance the clock in fixed frames and assemble ships and paths
 * that the engine owns.
 */
#include "VehicleFixture.h"

#include "Configs/MainGameConfigLoader.h"
#include "Configs/VehicleConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Building/Building.h"
#include "GameplayCore/Level/LevelTargetsHolder.h"
#include "GameplayCore/Vehicles/VehicleBodyPart.h"
#include "Global/GlobalVariables.h"
#include "Infrastructure/AllServices.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

#include <fstream>
#include <sstream>

namespace vehicles_test {

namespace {

// Replaces loading of nicknames with nothing, so that the fixture runs without that data; the rest
// of the service behaves as in the game.
class TestStaticDataService : public MyServices::StaticDataService {
public:
    void LoadNickNames(int) override {}
};

// Reads the configuration the game ships with, so changes to that file can alter what these tests
// see.
std::string ShippedConfigText() {
    std::ifstream in(std::string(AIRSTRIKE_CONTENT_DIR) + "/MainGameConfig.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// The order matters: old process-wide state is cleared first, then the engine and its systems are
// created, then the configuration is loaded, and the level is prepared last because it needs all
// of these.
void VehicleTest::SetUp() {
    Infrastructure::AllServices::Container().ResetForTests();
    Global::GlobalVariables::ResetForTests();
    // A fixed seed makes random choices repeat from run to run.
    engine::Random::Shared().Seed(11);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    _engine = std::make_unique<engine::Engine>();
    _engine->GetOrAddSystem<engine::Scheduler>();
    engine::Tweens::Of(*_engine);
    engine::PhysicsWorld::Of(*_engine);
    // The container takes ownership; _staticData is a borrowed pointer that is valid until
    // TearDown resets the container.
    _staticData = Infrastructure::AllServices::Container().RegisterSingle<MyServices::StaticDataService>(
        std::make_unique<TestStaticDataService>());
    _staticData->SetMainGameConfig(
        Configs::MainGameConfigLoader::Parse(ShippedConfigText(), "MainGameConfig.json"));
    _staticData->SetDataHolder(Data::DataHolder::CreateFresh());
    // One enemy that nothing here destroys keeps the level's scenario from ending the battle.
    engine::GameObject* targets = _engine->CreateGameObject("Targets");
    targets->AddComponent<GameplayCore::LevelTargetsHolder>();
    _targets = &targets->transform();
    // The decoy must be under the targets root before PrepareLevel, which is when targets are
    // counted.
    engine::GameObject* decoy = _engine->CreateGameObject("Decoy", &targets->transform());
    auto* decoyTarget = decoy->AddComponent<GameplayCore::Building>();
    decoyTarget->teamType = GameplayCore::TeamType::Enemy;
    decoyTarget->isMandatoryTarget = true;
    engine::GameObject* level = _engine->CreateGameObject("LevelManager");
    _levelManager = level->AddComponent<GameplayCore::LevelManager>();
    Global::GlobalVariables::currentLevelVariant = 2;
    _levelManager->PrepareLevel();
    StepFrames(1);
}

// Services are released while the engine still exists, then the engine goes with its objects. The
// raw pointers to the service, level manager and targets root are not cleared and must not be used
// after this.
void VehicleTest::TearDown() {
    Infrastructure::AllServices::Container().ResetForTests();
    _engine.reset();
    Global::GlobalVariables::ResetForTests();
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}

void VehicleTest::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        _engine->RunFrame(1.f / 60.f);
}

void VehicleTest::Step(float seconds) {
    // Adding a half rounds to the nearest frame. A plain cast would drop a frame whenever the
    // float product fell just below a whole number, for example 41.9999 instead of 42.
    StepFrames(static_cast<int>(seconds * 60.f + 0.5f));
}

GameplayCore::Ship* VehicleTest::MakeShip(const std::string& name, const std::string& configId,
                                          GameplayCore::TeamType team, bool mandatory,
                                          engine::Transform* parent) {
    GameplayCore::Ship* ship = nullptr;
    // The fields are filled inside the Construct call, so the ship has its configuration, team and
    // body by the time the call ends. Init is left to the test, which may still add modules or
    // refs.
    _engine->Construct([&] {
        engine::GameObject* root = _engine->CreateGameObject(name, parent);
        ship = root->AddComponent<GameplayCore::Ship>();
        ship->config = VehicleConfig(configId);
        ship->teamType = team;
        ship->isMandatoryTarget = mandatory;
        engine::GameObject* body = _engine->CreateGameObject("Body", &root->transform());
        ship->body = &body->transform();
        engine::GameObject* hull = _engine->CreateGameObject("Hull", &body->transform());
        hull->AddComponent<engine::BoxCollider>(engine::Vec3(4.f, 2.f, 12.f));
        hull->AddComponent<engine::Rigidbody>();
        hull->AddComponent<GameplayCore::VehicleBodyPart>()->isMainPart = true;
    });
    return ship;
}

const Configs::VehicleConfig* VehicleTest::VehicleConfig(const std::string& id) {
    // Yields null when the id belongs to a configuration that is not a vehicle's.
    return dynamic_cast<const Configs::VehicleConfig*>(
        _staticData->GetMainGameConfig()->GetDestroyableObjectConfig(id));
}

engine::SmoothPath* VehicleTest::MakePath(const std::string& name, std::vector<engine::Vec3> points,
                                          bool closed) {
    // The path component belongs to the new object and lives as long as the engine keeps it;
    // callers receive a borrowed pointer.
    engine::GameObject* object = _engine->CreateGameObject(name);
    return object->AddComponent<engine::SmoothPath>(std::move(points), closed);
}

} // namespace vehicles_test
