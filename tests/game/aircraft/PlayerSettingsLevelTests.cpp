/*
 * Plays whole levels with chosen player settings and checks what the player would see: aim travel,
 * button layout, flashes, team sprites, edge markers, the pause overlay and the replay of the
 * winning kill. A test that needs a setting from the start puts a function in `choose` before it
 * calls StartLevel, and the fixture's InMenu hands that function the settings service. Later
 * changes go to the same service through Settings(), so a test can also check how a running level
 * reacts. From there the tests step frames, send input or raise aircraft events, and read the
 * results from scene objects. The strike camera tests also use captured log lines to tell when the
 * replay starts and ends.
 */
#include "AircraftLevelFixture.h"
#include "ScreenFit.h"

#include "Configs/AircraftConfig.h"
#include "Configs/MainGameConfig.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftCamera.h"
#include "GameplayCore/Ammo/EffectSpawner.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "GameplayCore/Level/LevelManager.h"
#include "GameplayCore/Level/StrikeCamera.h"
#include "GameplayCore/Level/StrikeRecorder.h"
#include "GameplayCore/Vehicles/VehicleCanvas.h"
#include "Infrastructure/AllServices.h"
#include "MyServices/NightVision/NightVisionService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/Settings/PlayerSettingsService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "UI/Screens/Aircraft/AircraftBaseScreen.h"
#include "UI/Screens/Aircraft/AircraftScreen.h"
#include "UI/Screens/InGame/IncomingFireMarker.h"
#include "UI/Screens/InGame/TargetLocatorArrow.h"
#include "UI/Screens/InGame/TargetsLocator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"

#include <functional>
#include <map>

using namespace aircraft_test;
using GameplayCore::AircraftType;
using MyServices::PlayerSettingsService;
namespace Automation = engine::ui::Automation;

namespace player_settings_level_tests {

// Asks the container for the service on every call, so the tests hold no copy of it. The result is
// dereferenced unchecked, so the service has to be registered by then.
PlayerSettingsService& Settings() {
    return *Infrastructure::AllServices::Container().Single<PlayerSettingsService>();
}

// Splits the path at its first slash: the engine looks up the root by name and the root's
// transform resolves the rest. "UIRoot/Hud/InGameScreen/Boosters" becomes "UIRoot" and
// "Hud/InGameScreen/Boosters". A path without a slash gives the root itself, and a missing root
// gives null.
engine::GameObject* Find(engine::Engine& engine, const std::string& path) {
    const auto slash = path.find('/');
    engine::GameObject* root = engine.Find(path.substr(0, slash));
    engine::Transform* found =
        root && slash != std::string::npos ? root->transform().Find(path.substr(slash + 1)) : nullptr;
    return found ? &found->gameObject() : root;
}

// Compares whole messages, so a longer line that merely contains the text does not count. It scans
// from the first captured entry, which lets a test poll it every frame without missing a line
// logged between two polls.
bool Logged(const engine::LogCapture& log, const std::string& line) {
    for (const auto& entry : log.Entries())
        if (entry.message == line)
            return true;
    return false;
}

// A level flown with the player's settings chosen in the menu beforehand.
class SettingsLevelTest : public AircraftLevelTest {
protected:
    // With `choose` left empty the settings stay as they are, which is how the tests that need the
    // defaults run.
    void InMenu() override {
        if (choose)
            choose(Settings());
    }
    // Tests read a null result as "this screen is not open" and poll for a non-null one to wait
    // for it.
    UI::UIScreenAnimated* Open(UI::ScreenType type) {
        return Infrastructure::AllServices::Container().Single<MyServices::ScreensService>()->GetWindow(type);
    }
    // Has to be assigned before StartLevel; assigning it later has no effect on the level already
    // running. Use Settings() for that.
    std::function<void(PlayerSettingsService&)> choose;
};

// Repeats one identical drag at three sensitivities and compares the distances as ratios to the
// first, so the test does not depend on the camera's height or on the absolute drag speed. If the
// first drag moves the aim point 4 units, the one at sensitivity 2 has to move it between 7.6 and
// 8.4.
TEST_F(SettingsLevelTest, TheAimSensitivityScalesHowFarADragMovesTheAimPoint) {
    StartLevel(AircraftType::DropDrone);
    const engine::Vec3 start = CameraPoint();
    Drag({90.f, 0.f}, 20);
    const float normal = glm::distance(start, CameraPoint());
    // Guards the divisions below: a drag that hardly moved the aim point would make the ratios
    // meaningless.
    ASSERT_GT(normal, 0.5f);

    Settings().SetAimSensitivity(2.f);
    // The aim point stays where the last drag left it, so every measurement takes a new starting
    // point.
    const engine::Vec3 from = CameraPoint();
    Drag({90.f, 0.f}, 20);
    EXPECT_NEAR(glm::distance(from, CameraPoint()) / normal, 2.f, 0.1f);

    Settings().SetAimSensitivity(0.5f);
    const engine::Vec3 slow = CameraPoint();
    Drag({90.f, 0.f}, 20);
    EXPECT_NEAR(glm::distance(slow, CameraPoint()) / normal, 0.5f, 0.05f);
}

// The layout is chosen before the level starts, then measured at each common screen size, and
// finally switched back while the level runs.
TEST_F(SettingsLevelTest, TheLeftHandedLayoutKeepsTheButtonsOnScreenAtCommonSizes) {
    choose = [](PlayerSettingsService& s) { s.SetLeftHanded(true); };
    StartLevel(AircraftType::DropDrone);
    const std::string fire = FireButton();
    const std::string vision = ScreenPath() + "/NightVisionButton";
    const std::string boosters = "UIRoot/Hud/InGameScreen/Boosters";
    ASSERT_NE(Find(game.Engine(), boosters), nullptr);
    for (const engine::Vec2& size : testing_support::kCommonScreenSizes) {
        // Adds the size to any failure message inside the loop, since the same checks run for all
        // sizes.
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" +
                     std::to_string(static_cast<int>(size.y)));
        testing_support::ResizeScreen(game, size);
        // The rectangles are read only after these frames, so that the layout has a chance to
        // follow the new size.
        game.StepFrames(2);
        // Looks the widget up again on every call and returns its present rectangle in screen
        // pixels, so a value from the previous size is never reused.
        auto rectOf = [&](const std::string& path) {
            return engine::ui::RectOf(*Find(game.Engine(), path))->ScreenRect();
        };
        for (const std::string& path : {fire, vision, boosters}) {
            const engine::ui::Rect r = rectOf(path);
            // Half a pixel of slack on all four edges keeps rounding in the layout from failing a
            // widget that sits exactly on the border.
            EXPECT_GE(r.XMin(), -0.5f) << path;
            EXPECT_GE(r.YMin(), -0.5f) << path;
            EXPECT_LE(r.XMax(), size.x + 0.5f) << path;
            EXPECT_LE(r.YMax(), size.y + 0.5f) << path;
        }
        const float middle = size.x * 0.5f;
        EXPECT_LT(rectOf(fire).Center().x, middle) << "the fire button is under the left thumb";
        EXPECT_LT(rectOf(vision).Center().x, middle);
        EXPECT_GT(rectOf(boosters).Center().x, middle) << "the boosters go to the other side";
    }
    // Switched back in the middle of the level (the pause overlay's panel), the buttons follow at once, on
    // the 800x600 screen of the last size.
    Settings().SetLeftHanded(false);
    game.StepFrames(2);
    // 400 is half of the 800 pixel width, so both widgets must have changed sides compared with
    // the checks in the loop.
    EXPECT_GT(engine::ui::RectOf(*Find(game.Engine(), fire))->ScreenRect().Center().x, 400.f);
    EXPECT_LT(engine::ui::RectOf(*Find(game.Engine(), boosters))->ScreenRect().Center().x, 400.f);
}

// Measures each effect first with the default settings and then with reduced flashes, using the
// same helpers, and expects the ratio given by the service's constants. The first set has to be
// taken before the setting changes, because it is the baseline for the second.
TEST_F(SettingsLevelTest, ReducingFlashesSoftensTheFlashesTheGrainAndTheShake) {
    StartLevel(AircraftType::DropDrone);
    engine::Engine& engine = game.Engine();
    const Configs::AircraftConfig& config = *Aircraft()->AircraftConfig();
    auto* noise = Aircraft()->FindModule<GameplayCore::AircraftCamera>()->Noise();
    ASSERT_NE(noise, nullptr);
    auto* flash = Find(engine, ScreenPath() + "/DamageTaken")->GetComponent<engine::ui::Image>();
    // The strongest the damage flash gets after one hit.
    auto hitAndWatch = [&] {
        // Each call costs the aircraft one point of damage. The flash is sampled after every frame
        // because its alpha changes over time, and the highest value seen is what gets compared.
        Aircraft()->TakeDamage(1.f);
        float peak = 0.f;
        for (int i = 0; i < 90; ++i) {
            game.StepFrames(1);
            peak = std::max(peak, flash->color.a);
        }
        return peak;
    };
    auto flashAlpha = [&] {
        // Reads the start colour set on the effect's "Flash" part, not a live particle, so no
        // frame has to pass after spawning. A missing effect or part gives -1, which the check for
        // a positive baseline turns into a failure.
        engine::GameObject* effect = GameplayCore::EffectSpawner::Spawn(
            engine, "ExplosionSmall", engine::Vec3(0.f), engine::Quat(1.f, 0.f, 0.f, 0.f), 1.f);
        engine::Transform* part = effect ? effect->transform().Find("Flash") : nullptr;
        return part ? part->gameObject().GetComponent<engine::ParticleSystem>()->main.startColor.a : -1.f;
    };
    auto grain = [&] {
        auto* vision = Infrastructure::AllServices::Container().Single<MyServices::NightVisionService>();
        // Toggles night vision, reads the grain and toggles it back, so a call leaves the mode as
        // it found it. It relies on night vision being off beforehand; otherwise the value would
        // be read with the mode off.
        vision->ChangeNightVision();
        const float value = engine::Camera::Main()->postProcessGrain;
        vision->ChangeNightVision();
        return value;
    };

    const float fullFlash = hitAndWatch();
    const float fullShake = noise->amplitudeGain;
    const float fullBurst = flashAlpha();
    ASSERT_GT(fullFlash, 0.1f);
    ASSERT_GT(fullBurst, 0.f);
    EXPECT_FLOAT_EQ(fullShake, config.cameraShakeAmplitude) << "the default is the shake as it always was";
    EXPECT_FLOAT_EQ(grain(), 1.f);

    Settings().SetReduceFlashes(true);
    // The peak is a per-frame sample of a changing value, so it gets a small tolerance, while the
    // shake, burst and grain are plain settings and are compared as equal floats.
    EXPECT_NEAR(hitAndWatch(), fullFlash * PlayerSettingsService::kReducedFlash, 0.02f);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, fullShake * PlayerSettingsService::kReducedShake);
    EXPECT_FLOAT_EQ(flashAlpha(), fullBurst * PlayerSettingsService::kReducedFlash);
    EXPECT_FLOAT_EQ(grain(), PlayerSettingsService::kReducedGrain);
}

// Covers three places where team shapes show: markers already in the level, arrows created
// afterwards and the sprites in the config. The first is checked with the setting on from the
// start and again after switching it off.
TEST_F(SettingsLevelTest, TeamShapesGiveMarkersAndArrowsAShapeOfTheirTeam) {
    choose = [](PlayerSettingsService& s) { s.SetTeamShapes(true); };
    StartLevel(AircraftType::DropDrone);
    engine::Engine& engine = game.Engine();
    // Canvases without a rectangle image are skipped, so the count proves that the loop really
    // checked at least one marker.
    int markers = 0;
    for (auto* canvas : engine.FindObjectsOfType<GameplayCore::VehicleCanvas>())
        if (canvas->rectangleImage) {
            EXPECT_EQ(canvas->rectangleImage->SpriteName(), "ui/marker_enemy");
            ++markers;
        }
    EXPECT_GT(markers, 0);
    // Switched off in the middle of the level (the pause overlay's panel), the markers out follow.
    Settings().SetTeamShapes(false);
    // No frame is stepped after the setting changes, so the markers have to swap their sprites
    // within the setter call itself, not in a later update.
    for (auto* canvas : engine.FindObjectsOfType<GameplayCore::VehicleCanvas>())
        if (canvas->rectangleImage) {
            EXPECT_EQ(canvas->rectangleImage->SpriteName(), "ui/square_red");
        }

    struct Case {
        GameplayCore::TeamType team;
        bool shapes;
        const char* sprite;
    };
    // Each arrow is created after its setting is in place and read straight after Init. With
    // shapes off, both teams share the same triangle.
    for (const Case c : {Case{GameplayCore::TeamType::Ally, true, "ui/arrow_ally"},
                         Case{GameplayCore::TeamType::Enemy, true, "ui/arrow_enemy"},
                         Case{GameplayCore::TeamType::Enemy, false, "shape/triangle"},
                         Case{GameplayCore::TeamType::Ally, false, "shape/triangle"}}) {
        Settings().SetTeamShapes(c.shapes);
        engine::GameObject* made = engine.Instantiate("TargetLocatorArrow");
        auto* arrow = made->GetComponent<UI::TargetLocatorArrow>();
        arrow->Init(c.team);
        EXPECT_EQ(arrow->image->SpriteName(), c.sprite);
        // Removes the arrow before the next case, so that the cases do not pile up in the scene.
        engine.Destroy(made);
    }
    // Ally and enemy shapes differ in the markers too.
    const auto* refs = &Infrastructure::AllServices::Container()
                            .Single<MyServices::StaticDataService>()
                            ->GetMainGameConfig()
                            ->uiGeneralConfig.inGameScreenConfig;
    EXPECT_NE(refs->GetTeam(GameplayCore::TeamType::Ally)->MarkerSprite(true),
              refs->GetTeam(GameplayCore::TeamType::Enemy)->MarkerSprite(true));
}

// The markers at the edge of the view stay readable: a target's arrow never sits on the weapon button, and
// an incoming-fire marker never on a target's arrow or on another marker.
TEST_F(SettingsLevelTest, EdgeMarkersStandOffTheWeaponButtonTheTargetArrowsAndEachOther) {
    // Builds the crowded case on purpose: one target level with the weapon button, another at the
    // middle of the edge, and two guns in almost the same direction as the second target. Without
    // the sliding, their marks would land on top of each other.
    choose = [](PlayerSettingsService& s) { s.SetIncomingFireWarning(true); };
    StartLevel(AircraftType::DropDrone);
    engine::Engine& engine = game.Engine();
    auto* warning = engine.FindObjectOfType<UI::IncomingFireMarker>();
    auto* locator = engine.FindObjectOfType<UI::TargetsLocator>();
    ASSERT_NE(warning, nullptr);
    ASSERT_NE(locator, nullptr);
    std::vector<GameplayCore::DestroyableObject*> targets;
    for (GameplayCore::DestroyableObject* target :
         engine.FindObjectsOfType<GameplayCore::DestroyableObject>())
        if (target->isMandatoryTarget)
            targets.push_back(target);
    // One target is moved beside the button and the other to the middle of the edge, so at least
    // two are needed.
    ASSERT_GE(targets.size(), 2u);
    engine::Camera* camera = engine::Camera::Main();
    const engine::ui::Rect fireButton =
        engine::ui::RectOf(*Aircraft()->AircraftScreen()->BaseScreen()->DropButton())->ScreenRect();
    const float width = static_cast<float>(engine::RenderSystem::Of(engine).ScreenWidth());
    // Off the right edge, level with the middle of the weapon button: an arrow pinned there would cover it.
    const engine::Ray byTheButton = camera->ScreenPointToRay({width * 1.6f, fireButton.Center().y});
    targets[0]->transform().SetPosition(byTheButton.origin + byTheButton.direction * 40.f);
    // Off the right edge, level with the middle of the edge, where the marker of a gun there goes too; and
    // a second gun just beside it.
    const float middle = locator->hintMovingBounds->ScreenRect().Center().y;
    const engine::Ray beside = camera->ScreenPointToRay({width * 1.6f, middle});
    const engine::Vec3 gun = beside.origin + beside.direction * 40.f;
    // Moves the second gun 12 units along the view direction: far enough to count as another gun,
    // yet still off the same edge, where its marker competes for nearly the same spot.
    const engine::Vec3 nextGun = gun + camera->transform().Forward() * 12.f;
    targets[1]->transform().SetPosition(gun);
    // The guns fire several rounds with frames in between, which gives the markers and arrows time
    // to settle before they are measured.
    for (int round = 0; round < 3; ++round) {
        Aircraft()->onIncomingFire.Invoke(gun);
        Aircraft()->onIncomingFire.Invoke(nextGun);
        game.StepFrames(4);
    }
    auto overlap = [](const engine::ui::Rect& a, const engine::ui::Rect& b) {
        // Rectangles count as overlapping only when they share more than half a pixel both ways.
        // Two that merely touch, or share a strip 0.3 pixels wide, are still apart.
        const engine::ui::Rect both = a.Intersect(b);
        return both.width > 0.5f && both.height > 0.5f;
    };
    UI::TargetLocatorArrow* lowArrow = locator->ArrowOf(targets[0]);
    UI::TargetLocatorArrow* arrow = locator->ArrowOf(targets[1]);
    ASSERT_NE(lowArrow, nullptr);
    ASSERT_NE(arrow, nullptr);
    ASSERT_EQ(warning->MarkerCount(), 2u);
    const engine::ui::Rect low = lowArrow->Rect()->ScreenRect();
    const engine::ui::Rect level = arrow->Rect()->ScreenRect();
    const engine::ui::Rect marker = engine::ui::RectOf(*warning->MarkerOf(gun))->ScreenRect();
    const engine::ui::Rect nextMarker = engine::ui::RectOf(*warning->MarkerOf(nextGun))->ScreenRect();
    EXPECT_GT(low.Center().x, width * 0.8f) << "on the right edge";
    EXPECT_FALSE(overlap(low, fireButton)) << "the arrow slid off the weapon button";
    for (const engine::ui::Rect& m : {marker, nextMarker}) {
        EXPECT_GT(m.Center().x, width * 0.8f) << "on the right edge";
        EXPECT_FALSE(overlap(m, level)) << "a marker slid off the target's arrow";
        EXPECT_FALSE(overlap(m, low));
        EXPECT_FALSE(overlap(m, fireButton));
    }
    EXPECT_FALSE(overlap(marker, nextMarker)) << "and off each other";
    // The marker's picture points along its own x: out of the view, towards the guns on the right.
    const engine::Mat4 turned = engine::ui::RectOf(*warning->MarkerOf(gun))->LocalToScreenMatrix();
    // With a w of 0 the matrix's translation drops out, leaving only the direction in which the
    // marker's own x axis points on the screen.
    const engine::Vec4 tip = turned * engine::Vec4(1.f, 0.f, 0.f, 0.f);
    // Compares the horizontal part with the full length, so the picture may tilt by up to about 26
    // degrees from straight right, the angle whose cosine is 0.9.
    EXPECT_GT(tip.x, 0.9f * glm::length(engine::Vec2(tip.x, tip.y))) << "it points at the guns";
}

TEST_F(SettingsLevelTest, TheIncomingFireWarningPointsAtEachFiringGunUntilItFallsSilent) {
    choose = [](PlayerSettingsService& s) { s.SetIncomingFireWarning(true); };
    StartLevel(AircraftType::DropDrone);
    engine::Engine& engine = game.Engine();
    auto* warning = engine.FindObjectOfType<UI::IncomingFireMarker>();
    ASSERT_NE(warning, nullptr);
    engine::Camera* camera = engine::Camera::Main();
    const engine::Vec3 eye = camera->transform().Position();
    const engine::Vec3 right = camera->transform().Right();
    const engine::Vec3 forward = camera->transform().Forward();
    // 300 units sideways against 40 forward is about 82 degrees off the view direction, so both
    // guns are far outside the view and their markers belong at the edges.
    const engine::Vec3 gunRight = eye + forward * 40.f + right * 300.f;
    const engine::Vec3 gunLeft = eye + forward * 40.f - right * 300.f;

    // Rounds as the anti-air guns report them, one burst after another.
    for (int round = 0; round < 4; ++round) {
        Aircraft()->onIncomingFire.Invoke(gunRight);
        // The left gun reports half a unit away from the position looked up later. The two
        // positions must be taken as one gun, or the marker count and the lookup of `gunLeft`
        // below would fail.
        Aircraft()->onIncomingFire.Invoke(gunLeft + engine::Vec3(0.5f, 0.f, 0.f));
        game.StepFrames(6);
    }
    ASSERT_EQ(warning->MarkerCount(), 2u) << "one marker per gun, however many rounds";
    const float width = static_cast<float>(engine::RenderSystem::Of(engine).ScreenWidth());
    const engine::ui::Rect toRight = engine::ui::RectOf(*warning->MarkerOf(gunRight))->ScreenRect();
    const engine::ui::Rect toLeft = engine::ui::RectOf(*warning->MarkerOf(gunLeft))->ScreenRect();
    EXPECT_GT(toRight.Center().x, width * 0.8f);
    EXPECT_LT(toLeft.Center().x, width * 0.2f);

    // The left gun goes on, the right one stops: its marker goes once the hold is over.
    game.Step(UI::IncomingFireMarker::kHoldSeconds * 0.5f);
    // Renews only the left gun's hold. After the next step the right gun has been silent for at
    // least 0.5 + 0.7 = 1.2 holds and is gone, while the left one is at 0.7 and stays.
    Aircraft()->onIncomingFire.Invoke(gunLeft);
    game.Step(UI::IncomingFireMarker::kHoldSeconds * 0.7f);
    EXPECT_EQ(warning->MarkerOf(gunRight), nullptr);
    EXPECT_NE(warning->MarkerOf(gunLeft), nullptr);
    // Brings the left gun to 1.7 holds of silence, so its marker must go as well.
    game.Step(UI::IncomingFireMarker::kHoldSeconds);
    EXPECT_EQ(warning->MarkerCount(), 0u);

    Settings().SetIncomingFireWarning(false);
    Aircraft()->onIncomingFire.Invoke(gunRight);
    game.StepFrames(2);
    EXPECT_EQ(warning->MarkerCount(), 0u) << "switched off, no warning";
}

// Opens the pause overlay and its settings panel by real taps, then resizes the screen with the
// panel still open.
TEST_F(SettingsLevelTest, ThePauseOverlaysSettingsFitTheScreenUprightAndInLandscape) {
    StartLevel(AircraftType::DropDrone);
    const std::string pause = "UIRoot/Popups/PauseScreen";
    ASSERT_TRUE(Automation::TapWidget(game.Engine(), *driver, "UIRoot/Hud/InGameScreen/PauseButton"));
    // The frames after each tap let the overlay and then the panel finish opening before the next
    // widget is tapped or checked.
    game.StepFrames(30);
    ASSERT_TRUE(Automation::TapWidget(game.Engine(), *driver, pause + "/SettingsPanel/OpenButton"));
    game.StepFrames(30);
    // Makes sure the options are really open; with the panel closed, the size checks below would
    // not cover them.
    ASSERT_TRUE(Automation::IsReachable(game.Engine(), pause + "/SettingsPanel/Panel/Options/LeftHanded"));
    for (const engine::Vec2& size : testing_support::kCommonScreenSizes) {
        testing_support::ResizeScreen(game, size);
        game.StepFrames(2);
        // Collects every shown widget that sticks out of the screen, so that a failure lists them
        // all at once.
        const std::vector<std::string> outside =
            testing_support::ShownOutsideScreen(Find(game.Engine(), pause)->transform(), size);
        EXPECT_TRUE(outside.empty()) << size.x << "x" << size.y << ": " << testing::PrintToString(outside);
    }
}

// Adds the winning strike and a log capture to the settings fixture. The replay itself depends on
// the strike camera setting, which each test makes in `choose`.
class StrikeCameraTest : public SettingsLevelTest {
protected:
    // Strikes every target; true once the winning kill's replay has started.
    bool WinWithTheStrikeCamera() {
        // Gives up after 120 seconds. False therefore means either that the level did not end in
        // time or that it ended without a replay.
        if (!StrikeUntilLevelEnds(120.f))
            return false;
        return Logged(log, "Strike camera on the winning kill");
    }
    engine::VirtualCamera* LiveView() {
        // Null when the main camera has no brain or the brain has no active camera, so callers
        // check before they use it.
        auto* brain = engine::Camera::Main()->GetComponent<engine::CameraBrain>();
        return brain ? brain->ActiveVirtualCamera() : nullptr;
    }
    // A member of the fixture, so it is already capturing when the level starts and still holds
    // the lines when the test polls for them.
    engine::LogCapture log;
};

// Follows the win through its three stages in order: the frozen replay, the slow run-on of the
// destruction, and the pre-win screen at normal speed.
TEST_F(StrikeCameraTest, TheWinningKillIsReplayedBesideTheTargetThenRunsOnSlowlyBeforeThePreWinScreen) {
    choose = [](PlayerSettingsService& s) { s.SetStrikeCamera(true); };
    StartLevel(AircraftType::DropDrone);
    ASSERT_TRUE(WinWithTheStrikeCamera());
    engine::Engine& engine = game.Engine();
    // All durations here use unscaled time, because the time scale is 0 during the replay and
    // scaled time would not advance.
    const double start = engine.time().unscaledTime;
    game.StepFrames(2);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.f) << "the battle stands still during the replay";
    EXPECT_NE(engine.Find("StrikeReplay"), nullptr);
    engine::Transform* hud = Infrastructure::AllServices::Container()
                                 .Single<MyServices::ScreensService>()
                                 ->UIRoot()
                                 ->transform()
                                 .Find("Hud");
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->gameObject().ActiveSelf()) << "the fading battle overlays are not over the replay";
    ASSERT_NE(LiveView(), nullptr);
    EXPECT_EQ(LiveView()->gameObject().name, "StrikeCamera");
    const engine::Vec3 focus = engine.Find("StrikeFocus")->transform().Position();
    // The camera stands off the focus by a fixed offset along three axes, so the expected distance
    // is the length of that offset. One unit of tolerance leaves room for small movement.
    EXPECT_NEAR(
        glm::distance(LiveView()->transform().Position(), focus),
        glm::length(engine::Vec3(GameplayCore::StrikeCamera::kDistance, GameplayCore::StrikeCamera::kHeight,
                                 GameplayCore::StrikeCamera::kDistance * 0.35f)),
        1.f);
    EXPECT_EQ(Open(UI::ScreenType::PreWinScreen), nullptr) << "the pre-win screen waits for the replay";
    EXPECT_FALSE(Logged(log, "Level won"));

    ASSERT_TRUE(game.StepUntil([&] { return Logged(log, "Strike replay over"); }, 5.f));
    const double replayed = engine.time().unscaledTime - start;
    EXPECT_GT(replayed, 0.5) << "the last moment is shown, not skipped over";
    // The replay cannot last longer than the recorded history stretched by its rate: 2 seconds of
    // history at half speed would take 4. The extra 0.1 allows for whole frames.
    EXPECT_LE(replayed,
              GameplayCore::StrikeRecorder::kHistorySeconds / GameplayCore::StrikeCamera::kReplayRate + 0.1);
    EXPECT_EQ(engine.Find("StrikeReplay"), nullptr);
    EXPECT_TRUE(hud->gameObject().ActiveSelf());
    // The slow time scale is checked one frame after the replay ends, once the run-on has taken
    // over.
    game.StepFrames(1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, GameplayCore::StrikeCamera::kTimeScale);
    EXPECT_EQ(Open(UI::ScreenType::PreWinScreen), nullptr) << "the destruction runs on first";

    const double runOn = engine.time().unscaledTime;
    ASSERT_TRUE(game.StepUntil([&] { return Open(UI::ScreenType::PreWinScreen) != nullptr; }, 5.f));
    EXPECT_NEAR(engine.time().unscaledTime - runOn, GameplayCore::StrikeCamera::kSeconds, 0.1);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.f);
    EXPECT_TRUE(Logged(log, "Level won"));
    game.StepFrames(2);
    EXPECT_EQ(engine.Find("StrikeCamera"), nullptr);
    EXPECT_NE(LiveView() ? LiveView()->gameObject().name : "", "StrikeCamera");
}

TEST_F(StrikeCameraTest, TheReplayShowsTheStrikingShotComingInToTheTarget) {
    choose = [](PlayerSettingsService& s) { s.SetStrikeCamera(true); };
    StartLevel(AircraftType::DropDrone);
    ASSERT_TRUE(WinWithTheStrikeCamera());
    engine::Engine& engine = game.Engine();
    ASSERT_TRUE(game.StepUntil([&] { return engine.Find("StrikeReplay") != nullptr; }, 1.f));
    const engine::Vec3 focus = engine.Find("StrikeFocus")->transform().Position();
    const double start = engine.time().unscaledTime;
    // Distance to the target of every shown shot stand-in, frame by frame.
    std::map<engine::GameObject*, std::vector<float>> approach;
    while (!Logged(log, "Strike replay over")) {
        engine::GameObject* stage = engine.Find("StrikeReplay");
        // The stage must exist for as long as the end of the replay has not been logged.
        ASSERT_NE(stage, nullptr);
        for (engine::Transform* proxy : stage->transform().Children())
            if (proxy->gameObject().name == "ReplayShot" && proxy->gameObject().ActiveSelf())
                approach[&proxy->gameObject()].push_back(glm::distance(proxy->Position(), focus));
        game.StepFrames(1);
        // Ends the test if the replay never finishes, instead of looping forever.
        ASSERT_LT(engine.time().unscaledTime - start, 5.0);
    }
    ASSERT_FALSE(approach.empty()) << "no shot was replayed";
    // The striking shot is the one that ends nearest the target.
    const std::vector<float>* strike = nullptr;
    for (const auto& [proxy, distances] : approach)
        if (!strike || distances.back() < strike->back())
            strike = &distances;
    ASSERT_GE(strike->size(), 10u) << "the shot is seen over many frames";
    EXPECT_LT(strike->back(), strike->front() * 0.5f);
    int closer = 0;
    // Counts the steps that do not move away from the target; n distances give n - 1 steps.
    // Distances of 9, 6, 6, 2 give 3 out of 3 and pass, because standing still for a frame is
    // allowed.
    for (std::size_t i = 1; i < strike->size(); ++i)
        closer += (*strike)[i] <= (*strike)[i - 1] ? 1 : 0;
    EXPECT_EQ(closer, static_cast<int>(strike->size()) - 1) << "it only ever comes nearer";
}

// Compares the world during the replay with the world after it. The battle is frozen throughout,
// so any difference comes from the replay itself.
TEST_F(StrikeCameraTest, TheReplayLeavesTheWorldAsTheKillLeftIt) {
    choose = [](PlayerSettingsService& s) { s.SetStrikeCamera(true); };
    StartLevel(AircraftType::DropDrone);
    ASSERT_TRUE(WinWithTheStrikeCamera());
    engine::Engine& engine = game.Engine();
    ASSERT_TRUE(game.StepUntil([&] { return engine.Find("StrikeReplay") != nullptr; }, 1.f));
    struct Seen {
        engine::Vec3 position;
        engine::Quat rotation;
        bool drawn;
    };
    engine::GameObject* stage = engine.Find("StrikeReplay");
    ASSERT_NE(stage, nullptr);
    auto onStage = [&](engine::Transform* node) {
        for (; node; node = node->Parent())
            if (&node->gameObject() == stage)
                return true;
        return false;
    };
    // Everything of the world's own, stand-ins left out.
    auto snapshot = [&] {
        // Targets go in first as not drawn; a target that also has a mesh renderer on the same
        // object is then overwritten with its real state. Targets without one are still tracked
        // for position and rotation.
        std::map<engine::GameObject*, Seen> world;
        for (auto* target : engine.FindObjectsOfType<GameplayCore::DestroyableObject>())
            world[&target->gameObject()] = {target->transform().Position(), target->transform().Rotation(),
                                            false};
        for (auto* renderer : engine.FindObjectsOfType<engine::MeshRenderer>())
            if (!onStage(&renderer->transform()))
                world[&renderer->gameObject()] = {renderer->transform().Position(),
                                                  renderer->transform().Rotation(), renderer->Enabled()};
        return world;
    };
    const auto during = snapshot();
    ASSERT_TRUE(game.StepUntil([&] { return Logged(log, "Strike replay over"); }, 5.f));
    stage = nullptr;
    const auto after = snapshot();
    ASSERT_EQ(during.size(), after.size());
    for (const auto& [object, seen] : during) {
        ASSERT_TRUE(after.contains(object)) << object->name;
        const Seen& now = after.at(object);
        EXPECT_EQ(now.position, seen.position) << object->name;
        EXPECT_EQ(now.rotation, seen.rotation) << object->name;
        // Only going from drawn to hidden is a failure; an object hidden during the replay may be
        // drawn again afterwards.
        EXPECT_TRUE(now.drawn || !seen.drawn) << object->name << " was drawn and is hidden now";
    }
    for (auto* renderer : engine.FindObjectsOfType<engine::MeshRenderer>())
        EXPECT_TRUE(after.contains(&renderer->gameObject())) << "a stand-in was left behind";
}

TEST_F(StrikeCameraTest, ATapSkipsTheReplay) {
    choose = [](PlayerSettingsService& s) { s.SetStrikeCamera(true); };
    StartLevel(AircraftType::DropDrone);
    ASSERT_TRUE(WinWithTheStrikeCamera());
    engine::Engine& engine = game.Engine();
    const double start = engine.time().unscaledTime;
    // Lets the replay get going, so that the tap arrives in the middle of it.
    game.StepFrames(10);
    driver->Tap({200.f, 200.f});
    ASSERT_TRUE(game.StepUntil([&] { return Open(UI::ScreenType::PreWinScreen) != nullptr; }, 5.f));
    // The limit includes the ten frames before the tap. An unskipped replay alone has to last more
    // than 0.5 seconds in the test of the full sequence.
    EXPECT_LT(engine.time().unscaledTime - start, 0.5);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.f);
}

// Turns both settings on to show that reduced flashes win over the strike camera.
TEST_F(StrikeCameraTest, ReducedFlashesRuleTheReplayOut) {
    choose = [](PlayerSettingsService& s) {
        s.SetStrikeCamera(true);
        s.SetReduceFlashes(true);
    };
    StartLevel(AircraftType::DropDrone);
    // Calls the strike helper directly, because WinWithTheStrikeCamera would return false here for
    // want of the replay's log line.
    ASSERT_TRUE(StrikeUntilLevelEnds(120.f));
    EXPECT_FALSE(Logged(log, "Strike camera on the winning kill"));
    // Checked without stepping any further frames, so the screen must already be open when the
    // level ends.
    EXPECT_NE(Open(UI::ScreenType::PreWinScreen), nullptr) << "straight to the pre-win screen";
    auto* recorder = game.Engine().FindObjectOfType<GameplayCore::StrikeRecorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(recorder->Tracks().empty()) << "nothing is recorded while the strike camera is off";
    EXPECT_FLOAT_EQ(game.Engine().time().timeScale, 1.f);
}

} // namespace player_settings_level_tests
