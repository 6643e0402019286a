#include "BattleFixture.h"

#include "GameplayCore/Aircrafts/AircraftMovement.h"
#include "GameplayCore/Aircrafts/AircraftTemplates.h"
#include "GameplayCore/Ammo/AmmoData.h"
#include "GameplayCore/Ammo/BaseAmmo.h"
#include "GameplayCore/Ammo/ExplosionHelper.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelTargetsHolder.h"
#include "GameplayCore/Level/LevelTemplates.h"
#include "GameplayCore/Level/WaterPlane.h"
#include "GameplayCore/Vehicles/Guns/ShipGunRefs.h"
#include "GameplayCore/Vehicles/Ships/ShipMovementRefs.h"
#include "GameplayCore/Vehicles/Vehicle.h"
#include "GameplayCore/Vehicles/VehicleBodyPart.h"
#include "GameplayCore/Vehicles/VehicleTemplates.h"
#include "Global/GlobalVariables.h"
#include "Menu/MenuScene.h"
#include "engine/model/ModelLibrary.h"
#include "engine/path/SmoothPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneFiles.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace battle_test {
namespace {

using namespace GameplayCore;

// The levels the game ships: one scene "Level N" and one entry of the configuration's levelConfigs each.
constexpr int kShippedLevels = 24;

// Every shipped level file, built as the game builds it: each must load without a logged error (an
// unknown template, model, configuration or path reference is logged), prepare, and leave its goal
// winnable with what stands in it.
class LevelFilesTest : public BattleTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ASSERT_TRUE(engine::ModelLibrary::Of(Engine()).LoadContent().empty());
        RegisterLevelTemplates(Engine());
        VehicleTemplates::Register(Engine());
        Menu::RegisterMenuTemplates(Engine());
        RegisterAircraftTemplates(Engine());
    }
};

TEST_P(LevelFilesTest, LoadsPreparesAndItsGoalCanBeWon) {
    const int level = GetParam();
    const std::string scene = "Level " + std::to_string(level);
    ASSERT_EQ(engine::SceneFiles::Validate(Engine(), scene), std::nullopt);

    engine::LogCapture log;
    bool built = false;
    Engine().Construct([&] { built = engine::SceneFiles::Build(Engine(), scene); });
    ASSERT_TRUE(built);
    auto* manager = Engine().FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    Global::GlobalVariables::currentLevelVariant = level;
    manager->PrepareLevel();
    StepFrames(3);
    for (const auto& entry : log.Entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << scene << ": " << entry.message;
    EXPECT_TRUE(log.Contains("Level " + std::to_string(level) + " prepared"));

    auto* holder = Engine().FindObjectOfType<LevelTargetsHolder>();
    ASSERT_NE(holder, nullptr);
    // The aim point stays over the sea's box less a margin: a target the level needs, or any point of
    // its route, beyond that can never be struck.
    auto* water = Engine().FindObjectOfType<WaterPlane>();
    auto* box = water ? water->GetComponent<engine::BoxCollider>() : nullptr;
    ASSERT_NE(box, nullptr) << scene << ": no sea to fly over";
    const engine::Vec3 reach =
        box->Size() * 0.5f * water->transform().localScale - engine::Vec3(AircraftMovement::kEdgeMargin);
    auto inReach = [&](engine::Vec3 p) {
        const engine::Vec3 c = water->transform().Position();
        return std::abs(p.x - c.x) <= reach.x && std::abs(p.z - c.z) <= reach.z;
    };
    int enemies = 0, allies = 0, enemyShipGuns = 0;
    for (const auto& target : manager->DestroyableObjectsCounter()->AllDestroyableObjects()) {
        ASSERT_TRUE(target);
        // A model that built has its target box; without one the aim cannot pick the target.
        EXPECT_TRUE(target->targetBody) << scene << ": " << target->gameObject().name;
        if (target->IsMandatoryTarget())
            ++(target->TeamType() == TeamType::Enemy ? enemies : allies);
        if (target->IsMandatoryTarget() && target->TeamType() == TeamType::Enemy) {
            EXPECT_TRUE(inReach(target->transform().Position()))
                << scene << ": " << target->gameObject().name << " stands beyond the aim point's reach";
            if (auto* movement = target->gameObject().GetComponent<ShipMovementRefs>();
                movement && movement->path)
                for (const engine::Vec3& point : movement->path->WorldPath().ControlPoints()) {
                    EXPECT_TRUE(inReach(point)) << scene << ": " << target->gameObject().name
                                                << " sails beyond the aim point's reach";
                }
        }
        auto* vehicle = target->gameObject().GetComponent<Vehicle>();
        if (!vehicle)
            continue;
        // Blasts reach a vehicle through its pieces: its main part stays on until it dies, or a blast
        // could throw it out of reach with the vehicle still alive and no piece left to hit.
        const auto parts = target->gameObject().GetComponentsInChildren<VehicleBodyPart>();
        EXPECT_TRUE(std::any_of(parts.begin(), parts.end(),
                                [](const VehicleBodyPart* p) { return p->isMainPart && p->isInvulnerable; }))
            << scene << ": " << target->gameObject().name << " can lose its main part alive";
        const auto& modules = vehicle->optionalModules;
        if (std::find(modules.begin(), modules.end(), VehicleModuleType::Movement) != modules.end()) {
            auto* movement = target->gameObject().GetComponent<ShipMovementRefs>();
            EXPECT_TRUE(movement && movement->path)
                << scene << ": " << target->gameObject().name << " has no path";
        }
        if (auto* guns = target->gameObject().GetComponent<ShipToShipGunRefs>();
            guns && target->TeamType() == TeamType::Enemy)
            enemyShipGuns +=
                static_cast<int>(std::count_if(guns->allGuns.begin(), guns->allGuns.end(),
                                               [](const ShipTurretSelect& g) { return g.isActive; }));
    }

    const LevelScenarioType goal = Config().levelConfigs.at(static_cast<std::size_t>(level - 1)).scenarioType;
    EXPECT_GT(enemies, 0) << scene << ": nothing the goal needs destroyed";
    if (goal != LevelScenarioType::DestroyAllEnemies) {
        EXPECT_GT(allies, 0) << scene << ": a base goal needs an allied mandatory target";
    }
    if (goal == LevelScenarioType::DefendBase) {
        EXPECT_GT(enemyShipGuns, 0) << scene << ": nothing attacks the base";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelFilesTest, ::testing::Range(1, kShippedLevels + 1));

// A helicopter hovering over the fleet and a plane on the airfield, struck by one rocket after another
// where they stand, take every strike until their health is gone. The first blast used to throw the
// helicopter's cabin high and away, so later blasts found nothing to hurt and the level could not be won.
TEST_F(LevelFilesTest, AircraftStruckAgainAndAgainWhereTheyStandAreBroughtDown) {
    Engine().Construct([&] { ASSERT_TRUE(engine::SceneFiles::Build(Engine(), "Level 21")); });
    auto* manager = Engine().FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    Global::GlobalVariables::currentLevelVariant = 21;
    manager->PrepareLevel();
    StepFrames(3);
    const auto* rocket = Config().GetAmmoConfig("ApacheRocket");
    ASSERT_NE(rocket, nullptr);
    for (const char* name : {"Fleet Helicopter 1", "Airfield Plane 1"}) {
        engine::GameObject* object = Engine().Find(name);
        ASSERT_NE(object, nullptr) << name;
        auto* vehicle = object->GetComponent<Vehicle>();
        ASSERT_NE(vehicle, nullptr) << name;
        const engine::Vec3 where = object->transform().Position();
        int blasts = 0;
        for (; blasts < 6 && !vehicle->WasDestroyed(); ++blasts) {
            // A rocket going off a metre from where the aircraft stands, a second after the last.
            engine::GameObject* shot = nullptr;
            Engine().Construct([&] {
                shot = Engine().CreateGameObject("Shot");
                shot->transform().SetPosition(where + engine::Vec3(0.f, 0.f, -1.f));
            });
            auto* ammo = shot->AddComponent<BaseAmmo>();
            ammo->Init(rocket);
            ammo->SetData(std::make_shared<AmmoData>());
            ExplosionHelper::OnAmmoImpact(nullptr, shot->transform().Position(), ammo, true);
            Engine().Destroy(shot);
            StepFrames(60);
        }
        EXPECT_TRUE(vehicle->WasDestroyed()) << name << " still flies after " << blasts << " blasts";
    }
}

// A level added to the configuration without its scene (or a scene without its entry) would only show
// when a player reaches it: the two lists and the levels checked above are the same length, numbered
// from 1 without a gap.
TEST_F(BattleTest, EveryConfiguredLevelHasItsSceneFileAndNoSceneIsLeftOver) {
    std::set<int> numbers;
    std::vector<std::string> strays;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(AIRSTRIKE_CONTENT_DIR) + "/scenes")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Level ", 0) != 0)
            continue;
        const std::string digits = name.substr(6, name.size() - 6 - std::string(".json").size());
        if (entry.path().extension() != ".json" || digits.empty() ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            strays.push_back(name);
        else
            numbers.insert(std::stoi(digits));
    }
    EXPECT_TRUE(strays.empty()) << "not a level scene name: " << strays.front();
    const int configured = static_cast<int>(Config().levelConfigs.size());
    EXPECT_EQ(configured, kShippedLevels) << "levelConfigs in MainGameConfig.json";
    EXPECT_EQ(static_cast<int>(numbers.size()), configured) << "level scenes in content/scenes";
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), static_cast<int>(numbers.size())) << "a level number is missing";
}

} // namespace
} // namespace battle_test
