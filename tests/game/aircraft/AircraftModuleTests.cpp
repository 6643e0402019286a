/*
 * Plays the strike range with one aircraft per test and checks its modules together with the
 * cockpit that shows their state: health, damage flash, aim movement, orbiting camera, weapon
 * reload and night vision. Each test calls StartLevel first, then reaches the modules through the
 * current aircraft, which the helpers use without null checks. Tests that need exact numbers
 * change the loaded configuration through Config after the level has started. Effects on screen
 * follow in later frames, so a hit or a touch is followed by stepped frames before the screen is
 * read.
 */
#include "AircraftLevelFixture.h"

#include "Configs/AircraftConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftCamera.h"
#include "GameplayCore/Aircrafts/AircraftFire.h"
#include "GameplayCore/Aircrafts/AircraftHp.h"
#include "GameplayCore/Aircrafts/AircraftMovement.h"
#include "GameplayCore/Ammo/BaseAmmo.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/NightVision/NightVisionService.h"
#include "MyServices/Settings/PlayerSettingsService.h"
#include "UI/Screens/Aircraft/AircraftBaseScreen.h"
#include "UI/Screens/Aircraft/AircraftScreen.h"
#include "engine/camera/CameraNoise.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIAutomation.h"

#include <algorithm>
#include <cmath>

using namespace aircraft_test;
using GameplayCore::AircraftType;

namespace {

namespace Automation = engine::ui::Automation;

class AircraftModuleTest : public AircraftLevelTest {
protected:
    // The loaded configuration, tuned for a case.
    Configs::AircraftConfig& Config() {
        // The aircraft hands out its configuration as const. The cast changes that same object, so
        // a new value reaches whatever reads the configuration from it afterwards.
        return const_cast<Configs::AircraftConfig&>(*Aircraft()->AircraftConfig());
    }
    GameplayCore::AircraftCamera* Camera() { return Aircraft()->FindModule<GameplayCore::AircraftCamera>(); }
    GameplayCore::AircraftHp* Hp() { return Aircraft()->FindModule<GameplayCore::AircraftHp>(); }
    UI::AircraftBaseScreen* Cockpit() { return Aircraft()->AircraftScreen()->BaseScreen(); }
    // Counts the ammunition components that exist in the engine now, so a round stops counting
    // once its object is gone.
    size_t RoundsInFlight() { return game.Engine().FindObjectsOfType<GameplayCore::BaseAmmo>().size(); }
};

// With 14 health a hit is 5.6. Two hits leave 2.8, which is the 0.2 of the progress check, and the
// third takes more than is left. The listener is added before the shielded hit, so a count of 3 at
// the end also shows that the blocked hit was not reported.
TEST_F(AircraftModuleTest, HealthComesFromArmorAndEveryHitCountsUntilTheKillingOne) {
    StartLevel(AircraftType::DropDrone);
    EXPECT_EQ(Aircraft()->GetInitHp(), 14) << "the Armor upgrade's first level";
    // Two fifths of the health a hit.
    const float hit = 0.4f * static_cast<float>(Aircraft()->GetInitHp());
    int raised = 0;
    Hp()->onDamageTaken.AddListener([&](float) { ++raised; });
    Aircraft()->ChangeInvulnerability(true);
    Aircraft()->TakeDamage(hit);
    EXPECT_FLOAT_EQ(Hp()->HpProgress(), 1.f) << "the shield keeps every hit off";
    Aircraft()->ChangeInvulnerability(false);

    Aircraft()->TakeDamage(hit);
    Aircraft()->TakeDamage(hit);
    EXPECT_TRUE(Aircraft()->IsAlive());
    EXPECT_NEAR(Hp()->HpProgress(), 0.2f, 1e-5f);
    // The bar moves towards the new value over half a second, so it is read after 0.6 seconds,
    // while HpProgress is already right straight after the hit.
    game.Step(0.6f);
    EXPECT_NEAR(Cockpit()->hpBarFill->FillAmount(), 0.2f, 0.02f) << "the bar follows in half a second";
    Aircraft()->TakeDamage(hit);
    EXPECT_FALSE(Aircraft()->IsAlive());
    EXPECT_FALSE(Level()->IsLevel()) << "the death lost the level";
    EXPECT_EQ(raised, 3) << "the killing hit is reported too";
    Aircraft()->TakeDamage(hit);
    EXPECT_EQ(raised, 3) << "no damage once the level has ended";
}

TEST_F(AircraftModuleTest, TwoQuickHitsFlashTheCockpitOnceAndALaterHitFlashesAgain) {
    StartLevel(AircraftType::Apache);
    engine::ui::Image* flash = Cockpit()->damageTakenImage;
    EXPECT_FLOAT_EQ(flash->color.a, 0.f);
    Aircraft()->TakeDamage(1.f);
    game.StepFrames(2);
    EXPECT_TRUE(Cockpit()->IsDamageTakenAnim());
    EXPECT_GT(flash->color.a, 0.f);
    Aircraft()->TakeDamage(1.f);
    const float duration = Aircraft()->AircraftConfig()->cameraShakeDuration;
    // Counted from the second hit, this goes just past the end of the first flash. A flash
    // restarted or added by the second hit would still be lit here.
    game.Step(duration + 0.05f);
    EXPECT_FALSE(Cockpit()->IsDamageTakenAnim()) << "the second hit started no flash of its own";
    EXPECT_FLOAT_EQ(flash->color.a, 0.f);
    EXPECT_FLOAT_EQ(Camera()->Noise()->frequencyGain, 0.f) << "the shake has settled";
    // The flash rests a moment before the next one.
    game.Step(UI::AircraftBaseScreen::kFlashRestShare * duration);
    Aircraft()->TakeDamage(1.f);
    game.StepFrames(2);
    EXPECT_TRUE(Cockpit()->IsDamageTakenAnim());
    EXPECT_GT(Camera()->Noise()->frequencyGain, 0.f) << "a hit shakes the camera";
}

// A hit while the flash rests is not lost: the view stays clear through the rest, and then the hit's own
// flash plays, softer; more hits in that rest are marked by the same flash.
TEST_F(AircraftModuleTest, AHitWhileTheFlashRestsFlashesSofterOnceTheRestIsOver) {
    StartLevel(AircraftType::DropDrone);
    engine::ui::Image* flash = Cockpit()->damageTakenImage;
    const float duration = Aircraft()->AircraftConfig()->cameraShakeDuration;
    const float rest = UI::AircraftBaseScreen::kFlashRestShare * duration;
    Aircraft()->TakeDamage(1.f);
    game.StepFrames(2);
    // Read two frames into the flash. The later flash is also read two frames after it starts, so
    // the two strengths are compared at the same point of the fade.
    const float first = flash->color.a;
    ASSERT_GT(first, 0.f);
    ASSERT_TRUE(game.StepUntil([&] { return !Cockpit()->IsDamageTakenAnim(); }, duration + 0.1f));

    // A quarter of the rest has gone when the hits land, so the waiting flash is due within the
    // three quarters that remain, and a limit of one whole rest is enough for it.
    game.Step(0.25f * rest);
    Aircraft()->TakeDamage(1.f);
    Aircraft()->TakeDamage(1.f);
    game.StepFrames(1);
    EXPECT_FLOAT_EQ(flash->color.a, 0.f) << "the view stays clear through the rest";
    EXPECT_TRUE(Cockpit()->IsDamageFlashWaiting());
    ASSERT_TRUE(game.StepUntil([&] { return Cockpit()->IsDamageTakenAnim(); }, rest))
        << "the hit's flash comes as the rest ends";
    game.StepFrames(2);
    EXPECT_NEAR(flash->color.a, UI::AircraftBaseScreen::kRepeatFlashStrength * first, 0.03f) << "softer";
    ASSERT_TRUE(game.StepUntil([&] { return !Cockpit()->IsDamageTakenAnim(); }, duration + 0.1f));
    // Long enough for one more rest and one more flash, so a second flash queued by the other hit
    // would have started in this time.
    game.Step(duration + rest);
    EXPECT_FALSE(Cockpit()->IsDamageTakenAnim()) << "the two hits of that rest shared one flash";
    EXPECT_FALSE(Cockpit()->IsDamageFlashWaiting());
    EXPECT_FLOAT_EQ(flash->color.a, 0.f);
}

// Runs the same five seconds of fire twice, first with normal flashes and then with reduced ones,
// and compares the strengths. At 60 frames a second a hit every fifth frame makes 60 hits of 0.01,
// which is 0.6 health a run, so the aircraft outlives both.
TEST_F(AircraftModuleTest, UnderSustainedFireTheFlashStaysAShortTintThatStillMarksTheHits) {
    StartLevel(AircraftType::Bayraktar);
    engine::ui::Image* flash = Cockpit()->damageTakenImage;
    const float peak = Cockpit()->damageFlashPeak;
    ASSERT_LT(peak, 0.7f) << "at its strongest the flash tints the view, it does not hide it";
    auto* settings = Infrastructure::AllServices::Container().Single<MyServices::PlayerSettingsService>();
    // Flak hits every few frames for five seconds (far less than the health), as over a well-armed fleet.
    struct Seen {
        float first = 0.f, strongestLater = 0.f, lit = 0.f;
        int flashes = 0;
    };
    auto underFire = [&] {
        Seen seen;
        bool wasLit = false;
        constexpr int kFrames = 300;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame % 5 == 0)
                Aircraft()->TakeDamage(0.01f);
            game.StepFrames(1);
            const float a = flash->color.a;
            // The first 20 frames, a third of a second, hold the opening flash. Later frames go to
            // the other maximum, so that the full-strength flash does not hide how soft the
            // repeats are.
            float& strongest = frame < 20 ? seen.first : seen.strongestLater;
            strongest = std::max(strongest, a);
            const bool lit = a > 0.02f;
            // A flash is counted when the tint goes from dark to lit, so one that stays lit for
            // many frames counts once. Opacity up to 0.02 counts as dark.
            seen.flashes += lit && !wasLit ? 1 : 0;
            seen.lit += lit ? 1.f / kFrames : 0.f;
            wasLit = lit;
        }
        // Lets the last flash and its rest run out, so that the next run opens with a fresh flash
        // instead of a softer repeat.
        game.Step(2.f);
        return seen;
    };

    const Seen full = underFire();
    EXPECT_GT(full.first, 0.8f * peak) << "the first hit flashes at full strength";
    EXPECT_LE(full.strongestLater, 0.55f * peak) << "the flashes that follow are softer";
    EXPECT_GT(full.strongestLater, 0.1f) << "but still mark the hits";
    EXPECT_GE(full.flashes, 6);
    EXPECT_LT(full.lit, 0.7f) << "the view is clear between flashes";

    settings->SetReduceFlashes(true);
    const Seen reduced = underFire();
    // The setting scales the flash by one factor, so the opening flash must match the first run
    // times kReducedFlash. The repeats have an upper limit instead, as their peaks depend on when
    // the hits fall.
    EXPECT_NEAR(reduced.first, full.first * MyServices::PlayerSettingsService::kReducedFlash, 0.02f);
    EXPECT_LE(reduced.strongestLater,
              full.strongestLater * MyServices::PlayerSettingsService::kReducedFlash + 0.01f);
    EXPECT_TRUE(Aircraft()->IsAlive());
}

TEST_F(AircraftModuleTest, AHeldDragSlidesTheAimPointAlongTheCamerasHeading) {
    StartLevel(AircraftType::DropDrone);
    // Stops the orbit, so the heading set in each case holds for the whole drag and the expected
    // direction stays fixed.
    Config().orbitingSpeed = 0.f;
    Config().flyingInputSensitivity = 0.2f;
    struct Case {
        float heading;
        // 100 pixels at sensitivity 0.2 for one second give 20 units. At heading 90 the same drag
        // to the right points along -z. The tolerance of 0.7 is about two frames of movement at a
        // third of a unit each.
        engine::Vec3 expected;
    } cases[] = {{0.f, {20.f, 0.f, 0.f}}, {90.f, {0.f, 0.f, -20.f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Camera()->SetOrbitValue(c.heading);
        const engine::Vec3 start = CameraPoint();
        // 100 pixels to the right, held for a second.
        Drag({100.f, 0.f}, 60);
        const engine::Vec3 moved = CameraPoint() - start;
        EXPECT_NEAR(moved.x, c.expected.x, 0.7f);
        EXPECT_NEAR(moved.z, c.expected.z, 0.7f);
        EXPECT_FLOAT_EQ(moved.y, 0.f);
    }
    // A small wobble under the drag threshold does not move it.
    const engine::Vec3 before = CameraPoint();
    // The finger is 5 pixels away here (3 and 4 along the axes), which is under the threshold, so
    // the point must be exactly where it was.
    Drag({4.f, 3.f}, 30);
    EXPECT_EQ(CameraPoint(), before);
}

TEST_F(AircraftModuleTest, TheAimPointStaysFiftyUnitsInsideTheSea) {
    StartLevel(AircraftType::DropDrone);
    auto* movement = Aircraft()->FindModule<GameplayCore::AircraftMovement>();
    EXPECT_LT(movement->XBounds().x, movement->XBounds().y);
    Config().orbitingSpeed = 0.f;
    Config().flyingInputSensitivity = 1.f;
    Camera()->SetOrbitValue(0.f);
    // At sensitivity 1 a drag of 400 pixels covers 400 units a second, so four seconds reach the
    // far corner of the 400-unit sea with time to spare. The way back crosses the whole range and
    // gets twice as long. In the bounds x is the lower end and y the upper one.
    Drag({400.f, 400.f}, 240);
    EXPECT_FLOAT_EQ(CameraPoint().x, movement->XBounds().y);
    EXPECT_FLOAT_EQ(CameraPoint().z, movement->ZBounds().y);
    Drag({-400.f, -400.f}, 480);
    EXPECT_FLOAT_EQ(CameraPoint().x, movement->XBounds().x);
    EXPECT_FLOAT_EQ(CameraPoint().z, movement->ZBounds().x);
}

TEST_F(AircraftModuleTest, TheCameraCirclesForeverAndWrapsItsHeading) {
    StartLevel(AircraftType::Bayraktar);
    Config().orbitingSpeed = 60.f;
    // At 60 degrees a second one frame adds 1 degree, giving 180.5. The heading then restarts at
    // exactly -180; the half degree beyond is not carried over, which would give -179.5.
    Camera()->SetOrbitValue(179.5f);
    Camera()->Orbiting();
    EXPECT_FLOAT_EQ(Camera()->OrbitValue(), -180.f);
    Config().orbitingSpeed = 10.f;
    Config().flyingOffset.z = -30.f;
    // Ten degrees a second for 2 seconds is 20 degrees of arc. On a circle of radius 30, the
    // length of the offset's z, that is 20 * pi / 180 * 30 = 10.47 units.
    EXPECT_NEAR(Camera()->CalculateIdleOrbitDistance(2.f), 10.47f, 0.01f);
    // The level's end does not stop the orbit.
    Aircraft()->TakeDamage(1000.f);
    const float heading = Camera()->OrbitValue();
    game.Step(1.f);
    EXPECT_NE(Camera()->OrbitValue(), heading);
    EXPECT_EQ(Aircraft()->Body(), Camera()->Camera()) << "enemies aim at the camera";
}

TEST_F(AircraftModuleTest, ThePressDuringTheReloadFiresNothingAndTheRingRefillsTheButton) {
    StartLevel(AircraftType::DropDrone);
    const float reload = Aircraft()->GetReloadDuration();
    ASSERT_GT(reload, 0.5f);
    ASSERT_TRUE(PressFire());
    game.StepFrames(2);
    EXPECT_EQ(RoundsInFlight(), 1u);
    EXPECT_FALSE(Cockpit()->DropButton()->interactable);
    game.Step(reload / 2.f);
    // The few frames stepped since the shot make the fill slightly more than half, which the
    // tolerance takes in.
    EXPECT_NEAR(Cockpit()->reloadFillImage->FillAmount(), 0.5f, 0.05f);
    // A press now: the button does not take it, and the weapon would drop it anyway.
    Automation::TapWidget(game.Engine(), *driver, FireButton());
    // Calls the weapon directly, past the button, so the reload is checked in the weapon itself as
    // well as in the cockpit.
    Aircraft()->FindModule<GameplayCore::AircraftFire>()->Fire(nullptr, {});
    game.StepFrames(3);
    EXPECT_EQ(RoundsInFlight(), 1u);
    game.Step(reload / 2.f + 0.2f);
    EXPECT_TRUE(FireReady());
    ASSERT_TRUE(PressFire());
    game.StepFrames(2);
    // The first round may still be flying or may have landed by now, so the count can be 1 or
    // more. The button going dark again is what shows the second shot.
    EXPECT_GE(RoundsInFlight(), 1u);
    EXPECT_FALSE(Cockpit()->DropButton()->interactable) << "fired again and reloading";
}

TEST_F(AircraftModuleTest, TheNightVisionToggleAppearsFromItsLevelAndSwitchesTheLook) {
    StartLevel(AircraftType::DropDrone);
    EXPECT_FALSE(
        Automation::WidgetScreenPoint(game.Engine(), ScreenPath() + "/NightVisionButton").has_value())
        << "hidden on the first levels";
    // A cockpit opened from the enabling level on shows it (a revive spawns a new cockpit).
    Data().currentLevelCounter = 6;
    Aircraft()->TakeDamage(1000.f);
    Level()->Revive();
    game.Step(0.5f);
    // The path is built again after the revive, since it holds the name of the screen that is now
    // open.
    const std::string button = ScreenPath() + "/NightVisionButton";
    ASSERT_TRUE(Automation::IsReachable(game.Engine(), button));
    auto* nightVision = Infrastructure::AllServices::Container().Single<MyServices::NightVisionService>();
    // The test compares with the state before the tap, so it holds whether night vision starts on
    // or off.
    const bool before = nightVision->NightVisionState();
    ASSERT_TRUE(Automation::TapWidget(game.Engine(), *driver, button));
    game.StepFrames(3);
    EXPECT_NE(nightVision->NightVisionState(), before);
}

} // namespace
