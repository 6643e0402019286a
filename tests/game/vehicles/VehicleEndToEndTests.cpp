/*
 * Plays a level of the whole game through the harness, from boot through the menu to the final
 * result, with a button tap as the sole player input. StartLevel has to succeed first, since the
 * ships looked up by name exist once the level is loaded. The outcome is then read from the log
 * and from the ships' health.
 */
#include "GameHarness.h"

#include "Data/DataHolder.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"
#include "GameplayCore/Vehicles/Ships/Ship.h"
#include "GameplayCore/Vehicles/VehicleHP.h"
#include "Global/GlobalVariables.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/LevelState.h"
#include "Infrastructure/States/MenuState.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UIAutomation.h"

#include <gtest/gtest.h>

namespace vehicles_test {
namespace {

namespace Automation = engine::ui::Automation;
constexpr const char* kOperationButton = "UIRoot/Controls/MenuControlsScreen/OperationButton";

// The shipped game, started on a chosen level by pressing the operation button.
class VehicleLevelTest : public ::testing::Test {
protected:
    // The assertions here end this helper on failure but not the calling test, which goes on to
    // its own checks.
    void StartLevel(int level) {
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
        // Both values are set in the menu, before the button is tapped, so that the level starts
        // with them.
        Data().currentLevelCounter = level;
        Global::GlobalVariables::currentLevelVariant = level;
        driver = &engine::ScriptedInput::Attach(game.Engine());
        ASSERT_TRUE(game.StepUntil(
            [this] { return Automation::IsReachable(game.Engine(), kOperationButton); }, 10.f));
        game.Step(0.5f);
        ASSERT_TRUE(Automation::TapWidget(game.Engine(), *driver, kOperationButton));
        ASSERT_TRUE(game.StepUntilState<Infrastructure::LevelState>(20.f));
        // The state can be active before a LevelManager is found, so the pointer is tested before
        // it is asked whether the level is running.
        ASSERT_TRUE(game.StepUntil([this] { return Level() && Level()->IsLevel(); }, 5.f));
    }
    Data::DataHolder& Data() {
        return *Infrastructure::AllServices::Container()
                    .Single<MyServices::StaticDataService>()
                    ->GetDataHolder();
    }
    GameplayCore::LevelManager* Level() {
        return game.Engine().FindObjectOfType<GameplayCore::LevelManager>();
    }
    GameplayCore::Ship* ShipNamed(const std::string& name) {
        for (auto* ship : game.Engine().FindObjectsOfType<GameplayCore::Ship>(true))
            if (ship->gameObject().name == name)
                return ship;
        // Callers must check for null; the test asserts it before using either ship.
        return nullptr;
    }

    testing_support::GameHarness game;
    // Set by StartLevel and null until then. Attach hands back a reference, so the fixture does
    // not own it.
    engine::ScriptedInput* driver = nullptr;
};

TEST_F(VehicleLevelTest, EnemySalvosSinkTheDefendedTankerAndTheLevelIsLostWithoutAnyInput) {
    // Capturing starts before the level does, so a result logged early is not missed.
    engine::LogCapture log;
    StartLevel(6);
    GameplayCore::Ship* tanker = ShipNamed("Allied Tanker");
    GameplayCore::Ship* cruiser = ShipNamed("Enemy Cruiser");
    ASSERT_NE(tanker, nullptr);
    ASSERT_NE(cruiser, nullptr);
    const float startHp = tanker->AllModules()->Single<GameplayCore::VehicleHP>()->CurrHp();

    // The limit is virtual time: at 60 frames a second, up to 14400 frames are run. The wait ends
    // as soon as the loss is logged.
    ASSERT_TRUE(game.StepUntil([&] { return log.Contains("Level lost"); }, 240.f)) << "the level never ended";
    EXPECT_TRUE(tanker->WasDestroyed()) << "the allied mandatory target went down to the enemy's guns";
    EXPECT_LT(tanker->AllModules()->Single<GameplayCore::VehicleHP>()->CurrHp(), startHp);
    EXPECT_FALSE(cruiser->WasDestroyed()) << "the allies have no guns that reach the cruiser";
    EXPECT_FALSE(log.Contains("Level won"));
}

} // namespace
} // namespace vehicles_test
