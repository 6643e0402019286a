/*
 * These tests cover what a vehicle does around its movement: health and damage events, the canvas,
 * optional modules, the tutorial arrow and a submarine's dive cycle. Each fixture helper assembles
 * a vehicle, lets one frame pass and calls Init; the tests then apply damage or step time and read
 * the modules and scene objects. Configuration, module lists and refs must be set before Init,
 * since the modules start from them.
 */
#include "VehicleFixture.h"

#include "Configs/SubmarineSinkingConfig.h"
#include "Configs/VehicleConfig.h"
#include "GameplayCore/Vehicles/Ships/Submarine.h"
#include "GameplayCore/Vehicles/Ships/SubmarineSinking.h"
#include "GameplayCore/Vehicles/Ships/SubmarineSinkingRefs.h"
#include "GameplayCore/Vehicles/VehicleBuilder.h"
#include "GameplayCore/Vehicles/VehicleCanvas.h"
#include "GameplayCore/Vehicles/VehicleHP.h"
#include "GameplayCore/Vehicles/VehicleTutorArrowRefs.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace vehicles_test {
namespace {

using GameplayCore::VehicleHP;
using GameplayCore::VehicleModuleType;

class VehicleCoreTest : public VehicleTest {
protected:
    // A ship with a canvas (bar, fill, marker) whose health is `hp`.
    GameplayCore::Ship* ShipWithCanvas(float hp, bool mandatory = true) {
        _config.id = "Test";
        _config.hp = hp;
        GameplayCore::VehicleBuilder::RegisterSprites();
        GameplayCore::Ship* ship = MakeShip("Target", "Destroyer", GameplayCore::TeamType::Enemy, mandatory);
        // This replaces the shipped class configuration chosen by MakeShip, so health is the value
        // the test passed in.
        ship->config = &_config;
        engine::GameObject* canvasObject = Engine().CreateGameObject("Canvas", &ship->transform());
        auto* canvas = canvasObject->AddComponent<GameplayCore::VehicleCanvas>();
        canvas->hpBar = Engine().CreateGameObject("HpBar", &canvasObject->transform());
        // The fill image sits on the bar object itself, so hiding the bar hides the fill as well.
        canvas->hpBarFill = canvas->hpBar->AddComponent<engine::ui::Image>();
        canvas->rectangleImage = Engine()
                                     .CreateGameObject("Square", &canvasObject->transform())
                                     ->AddComponent<engine::ui::Image>();
        ship->vehicleCanvas = canvas;
        StepFrames(1);
        ship->Init();
        return ship;
    }
    VehicleHP* Hp(GameplayCore::Vehicle* v) { return v->AllModules()->Single<VehicleHP>(); }

    // Ships built by ShipWithCanvas point at this one object. A second call with a different
    // health would therefore change the configuration of the first ship too; the marker test uses
    // 5 for both.
    Configs::ShipConfig _config;
};

// Health goes from 5 to 3 and the fill shows 3 / 5 = 0.6; the second hit takes it to exactly 0,
// which already counts as destroyed. That hit must raise each event once, and later damage must
// raise neither.
TEST_F(VehicleCoreTest, KillingHitsAndTheEventsTheyRaise) {
    GameplayCore::Ship* ship = ShipWithCanvas(5.f);
    int hits = 0;
    int destroyed = 0;
    bool destroyedWhenHitReported = false;
    Hp(ship)->damageTaken.AddListener([&](float) {
        ++hits;
        // Overwritten on each hit, so after the killing one it tells whether the ship was already
        // marked destroyed when damageTaken fired.
        destroyedWhenHitReported = ship->WasDestroyed();
    });
    ship->Destroyed.AddListener([&] { ++destroyed; });

    ship->TakeDamage(2.f);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(ship->vehicleCanvas->hpBar->ActiveSelf()) << "the bar shows from the first hit";
    EXPECT_FLOAT_EQ(ship->vehicleCanvas->hpBarFill->FillAmount(), 0.6f);

    ship->TakeDamage(3.f); // 5 -> exactly 0
    EXPECT_TRUE(ship->WasDestroyed());
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(destroyedWhenHitReported) << "the killing hit is reported after the death";
    EXPECT_FALSE(ship->vehicleCanvas->gameObject().ActiveSelf()) << "a destroyed vehicle's canvas is hidden";

    ship->TakeDamage(10.f);
    EXPECT_EQ(hits, 2) << "a destroyed vehicle takes no more hits";
    EXPECT_EQ(destroyed, 1);
    EXPECT_FLOAT_EQ(Hp(ship)->CurrHp(), 0.f);
}

// 150 of 200 leaves 50, a fill of 0.25. The -1 is a special amount, not a subtraction: plain
// arithmetic would raise the health to 51 instead of destroying the ship.
TEST_F(VehicleCoreTest, MinusOneTakesAllHealthAndTheBarShowsWhatIsLeft) {
    GameplayCore::Ship* healthy = ShipWithCanvas(200.f);
    healthy->TakeDamage(150.f);
    EXPECT_FLOAT_EQ(healthy->vehicleCanvas->hpBarFill->FillAmount(), 0.25f);
    healthy->TakeDamage(-1.f);
    EXPECT_TRUE(healthy->WasDestroyed());
    EXPECT_FLOAT_EQ(Hp(healthy)->CurrHp(), 0.f);
}

// Both ships belong to the enemy team and differ just in the mandatory flag, so the marker's
// visibility can depend on nothing else here. The red sprites are the ones chosen for that team.
TEST_F(VehicleCoreTest, MarkerShowsOnlyOnMandatoryTargetsInTheTeamsColours) {
    GameplayCore::Ship* mandatory = ShipWithCanvas(5.f, true);
    GameplayCore::Ship* other = ShipWithCanvas(5.f, false);
    EXPECT_TRUE(mandatory->vehicleCanvas->rectangleImage->gameObject().ActiveSelf());
    EXPECT_FALSE(other->vehicleCanvas->rectangleImage->gameObject().ActiveSelf());
    EXPECT_FALSE(mandatory->vehicleCanvas->hpBar->ActiveSelf()) << "no bar before the first hit";
    EXPECT_EQ(mandatory->vehicleCanvas->hpBarFill->SpriteName(), "ui/hp_red");
    EXPECT_EQ(mandatory->vehicleCanvas->rectangleImage->SpriteName(), "ui/square_red");
}

TEST_F(VehicleCoreTest, UnknownOptionalModuleIsReportedAndTheOthersStillStart) {
    engine::LogCapture log;
    GameplayCore::Ship* ship = MakeShip("Mixed", "Destroyer");
    // The module that a plain ship lacks comes first in the list, so the test also shows that Init
    // carries on past it to the next entry.
    ship->optionalModules = {VehicleModuleType::Submarine_Sinking, VehicleModuleType::Ship_DeathAllAtOnce};
    StepFrames(1);
    ship->Init();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "There is no module Submarine_Sinking for Mixed"));
    // Stays false if the module is absent from the list as well as if it is present but not
    // initialised.
    bool allAtOnceStarted = false;
    for (auto* module : ship->AllModules()->Modules())
        if (module->GetVehicleModuleType() == VehicleModuleType::Ship_DeathAllAtOnce)
            allAtOnceStarted = module->IsInitialized();
    EXPECT_TRUE(allAtOnceStarted);
}

TEST_F(VehicleCoreTest, TutorialArrowShowsOnTheFirstLevelOnlyUntilTheVehicleIsDestroyed) {
    for (int level : {1, 2}) {
        // The level number has to be set before Init, since the arrow's state is checked straight
        // afterwards.
        StaticData().GetDataHolder()->currentLevelCounter = level;
        GameplayCore::Ship* ship = MakeShip("Arrowed", "Destroyer");
        engine::GameObject* arrow = Engine().CreateGameObject("Arrow", &ship->transform());
        ship->gameObject().AddComponent<GameplayCore::VehicleTutorArrowRefs>()->arrow = arrow;
        StepFrames(1);
        ship->Init();
        EXPECT_EQ(arrow->ActiveSelf(), level == 1) << "level " << level;
        // On level 1 this must hide a visible arrow; on level 2 it must not bring back one that is
        // already hidden.
        ship->TakeDamage(-1.f);
        EXPECT_FALSE(arrow->ActiveSelf()) << "level " << level;
    }
}

// Builds submarines with a fixed dive schedule. Equal lower and upper bounds remove the random
// part, so with 4 s of staying and 2 s of changing, the state changes every 6 s: dive at 6 s, rise
// at 12 s, dive again at 18 s.
class SubmarineTest : public VehicleTest {
protected:
    GameplayCore::Submarine* Sub(bool diveCycle) {
        _sinking.id = "Test";
        _sinking.changeStateDuration = 2.f;
        _sinking.sinkDurationBounds = {4.f, 4.f};
        _sinking.aboveWaterDurationBounds = {4.f, 4.f};
        _sinking.sinkAmount = 3.f;
        GameplayCore::Submarine* sub = nullptr;
        // The root, its fields and its refs are put together inside one Construct call, as in
        // MakeShip, so that the submarine is complete when the call ends.
        Engine().Construct([&] {
            engine::GameObject* root = Engine().CreateGameObject("Sub");
            sub = root->AddComponent<GameplayCore::Submarine>();
            sub->config = VehicleConfig("Submarine");
            sub->teamType = GameplayCore::TeamType::Enemy;
            engine::GameObject* body = Engine().CreateGameObject("Body", &root->transform());
            auto* refs = root->AddComponent<GameplayCore::SubmarineSinkingRefs>();
            refs->sinkingConfig = &_sinking;
            refs->body = &body->transform();
            // The refs are added either way; this list alone decides whether the dive cycle runs.
            if (diveCycle)
                sub->optionalModules = {VehicleModuleType::Submarine_Sinking};
        });
        StepFrames(1);
        sub->Init();
        return sub;
    }
    // The refs hold a pointer to this object, so it belongs to the fixture and not to the helper's
    // stack.
    Configs::SubmarineSinkingConfig _sinking;
};

// Follows the schedule with the clock counted from Init: 5.9 s still afloat, 6.1 s diving, 8.1 s
// fully down, 11.9 s just before the rise, 12.6 s vulnerable again. Changing one step shifts all
// the later checks.
TEST_F(SubmarineTest, DivesOnScheduleAndTakesNoDamageWhileUnderWater) {
    GameplayCore::Submarine* sub = Sub(true);
    auto* sinking = sub->AllModules()->Single<GameplayCore::SubmarineSinking>();
    auto* body = sub->gameObject().GetComponent<GameplayCore::SubmarineSinkingRefs>()->body;
    const double start = Now();
    // 4 s above water plus the 2 s change duration.
    EXPECT_NEAR(sinking->NextChangeTime() - start, 6.0, 1e-6);
    Step(5.9f);
    EXPECT_FALSE(sinking->IsUnderWater());
    Step(0.2f); // the dive starts 6 s after start-up
    EXPECT_TRUE(sinking->IsUnderWater());
    const float hp = sub->AllModules()->Single<VehicleHP>()->CurrHp();
    sub->TakeDamage(-1.f);
    EXPECT_FALSE(sub->WasDestroyed()) << "a submerged submarine takes no damage";
    Step(2.f);
    // The dive takes 2 s and ended at 8 s, so the body has gone down by the full sinkAmount of 3.
    EXPECT_NEAR(body->Position().y, -3.f, 0.01f);
    Step(3.8f); // the rise starts 6 s after the dive; the first 0.6 s of it are still safe
    EXPECT_TRUE(sinking->IsUnderWater());
    sub->TakeDamage(hp / 2.f);
    // The health equals the value read before both attempts, so neither the -1 nor the half-health
    // hit got through.
    EXPECT_FLOAT_EQ(sub->AllModules()->Single<VehicleHP>()->CurrHp(), hp);
    Step(0.7f);
    EXPECT_FALSE(sinking->IsUnderWater());
    sub->TakeDamage(hp / 2.f);
    EXPECT_FLOAT_EQ(sub->AllModules()->Single<VehicleHP>()->CurrHp(), hp / 2.f);
}

TEST_F(SubmarineTest, WithoutTheDiveCycleItIsAlwaysVulnerableAndSinksWithTheDefaultDeath) {
    GameplayCore::Submarine* sub = Sub(false);
    // If the cycle ran, the submarine would be in its second dive at 20 s, begun at 18 s, and the
    // damage below would be ignored.
    Step(20.f);
    sub->TakeDamage(-1.f);
    EXPECT_TRUE(sub->WasDestroyed());
    // No optional module was requested, so finding this one initialised shows that it is the death
    // used by default.
    bool defaultDeathOn = false;
    for (auto* module : sub->AllModules()->Modules())
        if (module->GetVehicleModuleType() == VehicleModuleType::Ship_DeathFromCenter)
            defaultDeathOn = module->IsInitialized();
    EXPECT_TRUE(defaultDeathOn);
}

TEST_F(SubmarineTest, DestroyedUnderWaterItStaysAtItsSubmergedHeight) {
    GameplayCore::Submarine* sub = Sub(true);
    auto* body = sub->gameObject().GetComponent<GameplayCore::SubmarineSinkingRefs>()->body;
    // The dive lasts from 6 s to 8 s, so at 9 s the body rests at full depth.
    Step(9.f);
    ASSERT_NEAR(body->Position().y, -3.f, 0.01f);
    // Die is called directly because TakeDamage has no effect under water.
    sub->Die();
    // This runs to 19 s, past the rise due at 12 s, so an unchanged height shows that the cycle
    // stopped with the death.
    Step(10.f);
    EXPECT_NEAR(body->Position().y, -3.f, 0.01f);
}

} // namespace
} // namespace vehicles_test
