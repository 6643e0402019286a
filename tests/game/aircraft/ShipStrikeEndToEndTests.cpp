#include "AircraftLevelFixture.h"

#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftHp.h"
#include "GameplayCore/Level/LevelManager.h"
#include "GameplayCore/Vehicles/Ships/Ship.h"
#include "GameplayCore/Vehicles/VehicleHP.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Resources.h"

#include <fstream>
#include <sstream>

using namespace aircraft_test;

namespace {

// The strike range's first level replaced by the shipped destroy-all fleet of "Level 4": a patrol boat
// on its route, a destroyer and an escort, all enemy mandatory targets.
class ShipStrikeTest : public AircraftLevelTest {
protected:
    explicit ShipStrikeTest(const std::string& scene = "Level 4") {
        std::ifstream in(std::string(AIRSTRIKE_CONTENT_DIR) + "/scenes/" + scene + ".json", std::ios::binary);
        std::stringstream fleet;
        fleet << in.rdbuf();
        engine::FileSystem::WriteAllTextAtomic(engine::Resources::ContentFolder() + "/scenes/Level 1.json",
                                               fleet.str());
    }
    std::vector<GameplayCore::Ship*> Ships() {
        return game.Engine().FindObjectsOfType<GameplayCore::Ship>(true);
    }
};

TEST_F(ShipStrikeTest, ThePlayersStrikesSinkEveryEnemyShipAndWinTheLevel) {
    engine::LogCapture log;
    StartLevel(GameplayCore::AircraftType::DropDrone);
    ASSERT_EQ(Ships().size(), 3u);
    for (auto* ship : Ships())
        EXPECT_FALSE(ship->WasDestroyed());

    ASSERT_TRUE(StrikeUntilLevelEnds(240.f)) << "the level is still running";
    EXPECT_TRUE(log.Contains("Level won"));
    for (auto* ship : Ships())
        EXPECT_TRUE(ship->WasDestroyed()) << ship->gameObject().name << " is still afloat";
    // The wrecks go down with the hull's "Destroy" clip: the last one sunk, still near the surface, goes on
    // sinking (the first ones may have reached the bottom while the others were still afloat).
    GameplayCore::Ship* last = Ships().front();
    for (auto* ship : Ships())
        if (ship->body->Position().y > last->body->Position().y)
            last = ship;
    const float before = last->body->Position().y;
    game.Step(4.f);
    EXPECT_LT(last->body->Position().y, before - 1.f);
}

// The shipped battle of "Level 7": two fleets with their flak switched on.
class FlakTest : public ShipStrikeTest {
protected:
    FlakTest() : ShipStrikeTest("Level 7") {}
};

TEST_F(FlakTest, AnAircraftThatOnlyCirclesIsHitByTheFlakAndTheFleetsTradeSalvos) {
    StartLevel(GameplayCore::AircraftType::DropDrone);
    auto* hp = Aircraft()->FindModule<GameplayCore::AircraftHp>();
    ASSERT_NE(hp, nullptr);
    const float start = hp->CurrentHp();
    game.Step(8.f);
    EXPECT_LT(hp->CurrentHp(), start) << "nobody dragged the aircraft out of the bursts";
    bool someShipHit = false;
    for (auto* ship : Ships())
        if (auto* shipHp = ship->AllModules()->Single<GameplayCore::VehicleHP>())
            someShipHit = someShipHit || shipHp->CurrHp() < shipHp->InitHp();
    EXPECT_TRUE(someShipHit) << "the ship-to-ship guns fire at the other side";
}

} // namespace
