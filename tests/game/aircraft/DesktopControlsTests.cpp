// Keys and a game controller in the battle, through the scripted input backend: they steer, fire and
// use boosters by the same paths as a finger, Enter presses the topmost window's main button, and Esc or
// Start pause the level with its clock stopped.
#include "AircraftLevelFixture.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftCamera.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/LevelState.h"
#include "Infrastructure/States/MenuState.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/Boosters/BoostersService.h"
#include "MyServices/NightVision/NightVisionService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialHand.h"
#include "UI/Screens/Aircraft/AircraftBaseScreen.h"
#include "UI/Screens/Aircraft/AircraftScreen.h"
#include "UI/Screens/Pause/PauseScreen.h"
#include "UI/Shortcuts/ShortcutButton.h"
#include "engine/ads/AdService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"

using namespace aircraft_test;
using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Key;
using MyServices::BoosterType;

namespace {

namespace Automation = engine::ui::Automation;
// Turns frame counts into seconds. The expected distances and times hold as long as one stepped
// frame advances the clock by this much.
constexpr float kFrame = 1.f / 60.f;
// The device id of the scripted controller. Connecting, pressing, tilting and unplugging must all
// name the same one.
constexpr int kPad = 7;
const std::string kPauseSettings = "UIRoot/Popups/PauseScreen/SettingsPanel";

// The expected aim speeds are computed from the game's own settings, so tuning an offset or the
// dead zone does not break the tests.
const Configs::DesktopControlsConfig& ControlsConfig() {
    return Infrastructure::AllServices::Container()
        .Single<MyServices::StaticDataService>()
        ->GetMainGameConfig()
        ->desktopControlsConfig;
}

MyServices::ScreensService& Screens() {
    return *Infrastructure::AllServices::Container().Single<MyServices::ScreensService>();
}

// Counts entries that equal the whole message, which lets a test tell a line logged once from one
// logged twice.
int Lines(const engine::LogCapture& log, const std::string& message) {
    int n = 0;
    for (const auto& entry : log.Entries())
        n += entry.message == message ? 1 : 0;
    return n;
}

// The peak in either direction, so a sample of -0.5 counts as 0.5. An empty buffer gives 0 and
// reads as silence.
float Loudest(const std::vector<float>& samples) {
    float loudest = 0.f;
    for (float x : samples)
        loudest = std::max(loudest, std::abs(x));
    return loudest;
}

// Ignores the height, so only the aim's movement over the ground counts.
float HorizontalDistance(engine::Vec3 a, engine::Vec3 b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

class DesktopControlsTest : public AircraftLevelTest {
protected:
    // From this counter on the level has night vision and a booster button.
    void InMenu() override {
        // Night vision is offered at counter 6 but not at 5, as the fade-in test's two cases show.
        // Shield goes into slot 0 because its effect can be read back with IsActive.
        Data().currentLevelCounter = 6;
        Data().currentRankIndex = 9;
        Infrastructure::AllServices::Container().Single<MyServices::BoostersService>()->SelectBooster(
            0, BoosterType::Shield);
    }
    void Start() { StartLevel(GameplayCore::AircraftType::DropDrone); }

    // Aim movement per second for each pixel of finger offset, which is how the expected distances
    // use it.
    float Sensitivity() const { return Aircraft()->AircraftConfig()->flyingInputSensitivity; }
    UI::AircraftBaseScreen* Cockpit() const { return Aircraft()->AircraftScreen()->BaseScreen(); }
    UI::ShortcutButton* FireShortcut() const {
        return Cockpit()->DropButton()->gameObject().GetComponent<UI::ShortcutButton>();
    }
    // The pause is a time scale of exactly zero, so no tolerance is needed.
    bool Paused() { return game.Engine().time().timeScale == 0.f; }
    // Runs the script queued so far, then a few frames for what it set off.
    void Play(int extraFrames = 2) {
        // Waits written into the script are played here too, so a key held for 30 frames is over
        // when the loop ends. With extraFrames at 0 the caller sees the state right at the
        // script's end.
        while (!driver->Idle())
            game.StepFrames(1);
        game.StepFrames(extraFrames);
    }
};

TEST_F(DesktopControlsTest, KeysAndTheStickMoveTheAimAtTheSpeedOfAFingerHeldThatFarAway) {
    Start();
    const auto& config = ControlsConfig();
    const float dz = config.stickDeadZone;
    // `hold` only queues the input for the given number of frames; the Play after it makes it
    // happen.
    struct Case {
        const char* what;
        std::function<void(engine::ScriptedInput&, int)> hold;
        // Finger offset in pixels the input stands for.
        float offset;
    };
    constexpr int kFrames = 30;
    // Two keys simply added up would move the aim by the square root of 2, about 41 % too far,
    // which the 4 % tolerance below catches.
    const Case cases[] = {
        {"right arrow", [](auto& d, int n) { d.HoldKey(Key::Right, n); }, config.keyAimOffset},
        {"W", [](auto& d, int n) { d.HoldKey(Key::W, n); }, config.keyAimOffset},
        {"W and D together are no faster",
         [](auto& d, int n) { d.KeyDown(Key::W).KeyDown(Key::D).Wait(n - 2).KeyUp(Key::W).KeyUp(Key::D); },
         config.keyAimOffset},
        {"stick all the way left",
         [](auto& d, int n) {
             // An axis keeps its value until told otherwise, so the stick cases end by setting it
             // back to 0. Otherwise the tilt would steer the next case as well.
             d.MoveGamepadAxis(kPad, GamepadAxis::LeftX, -1.f)
                 .Wait(n - 1)
                 .MoveGamepadAxis(kPad, GamepadAxis::LeftX, 0.f);
         },
         config.stickAimOffset},
        {"stick half way past the dead zone",
         [dz](auto& d, int n) {
             // The range beyond the dead zone is expected to be stretched back to 0..1. With a
             // dead zone of 0.2 the stick goes to 0.2 + 0.8 * 0.5 = 0.6, which counts as (0.6 -
             // 0.2) / 0.8 = 0.5, half the full offset.
             d.MoveGamepadAxis(kPad, GamepadAxis::LeftY, dz + (1.f - dz) * 0.5f).Wait(n - 1);
             d.MoveGamepadAxis(kPad, GamepadAxis::LeftY, 0.f);
         },
         config.stickAimOffset * 0.5f},
        {"stick resting inside the dead zone",
         [dz](auto& d, int n) {
             // The expected distance is 0 here, so the tolerance shrinks to its fixed part of 1e-4
             // and even a slight drift fails.
             d.MoveGamepadAxis(kPad, GamepadAxis::LeftX, dz * 0.9f)
                 .Wait(n - 1)
                 .MoveGamepadAxis(kPad, GamepadAxis::LeftX, 0.f);
         },
         0.f},
    };
    // Connected and played out before the first measurement, so that plugging in takes no frames
    // from a case.
    driver->ConnectGamepad(kPad);
    Play();
    for (const Case& c : cases) {
        // Measured from wherever the previous case left the aim, so the cases need no reset
        // between them.
        const engine::Vec3 before = CameraPoint();
        c.hold(*driver, kFrames);
        Play(3);
        // 30 frames of 1/60 s are half a second: an offset of 100 pixels at a sensitivity of 0.02
        // would give 100 * 0.02 * 0.5 = 1 unit.
        const float expected = c.offset * Sensitivity() * kFrame * kFrames;
        // One frame is about 3.3 % of the 30, so the tolerance forgives a single frame more or
        // less but not two. The three frames after the release are measured too, so the aim must
        // also stop promptly.
        EXPECT_NEAR(HorizontalDistance(CameraPoint(), before), expected, 0.04f * expected + 1e-4f) << c.what;
    }
}

TEST_F(DesktopControlsTest, SpaceAndAFireBoosterAndNightVisionKeysPressTheirButtonsAndTheButtonsShowTheKeys) {
    Start();
    UI::ShortcutButton* fire = FireShortcut();
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(fire->hintPlate, nullptr);
    EXPECT_FALSE(fire->hintPlate->ActiveSelf()) << "no key shown before a key is used";

    // The weapon has to be ready first, or the disabled button below would prove nothing about the
    // key.
    ASSERT_TRUE(FireReady());
    driver->PressKey(Key::Space);
    Play();
    EXPECT_FALSE(Cockpit()->DropButton()->interactable) << "Space fired: the weapon reloads";
    EXPECT_TRUE(fire->hintPlate->ActiveSelf());
    EXPECT_EQ(fire->hintText->text, "Space");
    // A key while the weapon reloads is dropped like a tap would be, not kept for later.
    driver->PressKey(Key::Space);
    Play();
    ASSERT_TRUE(game.StepUntil([this] { return FireReady(); }, 10.f));
    // A press kept back would fire within these frames and start another reload, so the weapon
    // still being ready shows that it was dropped.
    game.StepFrames(5);
    EXPECT_TRUE(FireReady()) << "the dropped press did not fire once the reload ended";

    driver->ConnectGamepad(kPad).PressGamepadButton(kPad, GamepadButton::A);
    Play();
    EXPECT_FALSE(Cockpit()->DropButton()->interactable) << "A fired";
    // The hint follows the device used last: the same plate that read "Space" now names the
    // controller's button.
    EXPECT_EQ(fire->hintText->text, "A");

    auto* shield =
        Infrastructure::AllServices::Container().Single<MyServices::BoostersService>()->GetBoosterModule(
            BoosterType::Shield);
    // The one use left is the free one, so the first press needs no advertisement and the second
    // does.
    ASSERT_EQ(shield->UsagesLeft(), 1);
    driver->PressKey(Key::Num1);
    Play();
    EXPECT_EQ(shield->UsagesLeft(), 0) << "1 used the first booster";
    EXPECT_TRUE(shield->IsActive());
    // Only slot 0 is filled, so the second number key has no booster to act on.
    driver->PressKey(Key::Num2);
    Play();
    EXPECT_EQ(shield->UsagesLeft(), 0) << "no second booster, nothing happens";

    // A second use asks for an advertisement; over it the battle takes no keys, and Esc is its close.
    ASSERT_TRUE(game.StepUntil([&] { return !shield->IsActive() && FireReady(); }, 30.f));
    // The advertisement stays up over several frames here, which leaves time to send keys while it
    // shows.
    auto& ads = engine::AdService::Of(game.Engine());
    driver->PressKey(Key::Num1);
    Play();
    ASSERT_TRUE(ads.IsShowingAd());
    driver->PressKey(Key::Space);
    Play();
    EXPECT_TRUE(Cockpit()->DropButton()->interactable) << "Space went nowhere under the advertisement";
    // The same key pauses the level when nothing lies over it, so one press must close the
    // advertisement and go no further.
    driver->PressKey(Key::Escape);
    Play();
    EXPECT_FALSE(ads.IsShowingAd()) << "Esc closed it";
    EXPECT_FALSE(Paused()) << "and did not pause as well";
    EXPECT_FALSE(shield->IsActive()) << "closed early, no reward";

    auto* nightVision = Infrastructure::AllServices::Container().Single<MyServices::NightVisionService>();
    // The starting state is read instead of assumed: N flips it, and the controller's Y has to
    // flip it back.
    const bool before = nightVision->NightVisionState();
    driver->PressKey(Key::N);
    Play();
    EXPECT_NE(nightVision->NightVisionState(), before);
    driver->PressGamepadButton(kPad, GamepadButton::Y);
    Play();
    EXPECT_EQ(nightVision->NightVisionState(), before);

    // Back on the mouse, the keys leave the buttons.
    driver->Tap({20.f, 1900.f});
    Play();
    EXPECT_FALSE(fire->hintPlate->ActiveSelf());
}

// Keys pressed as the battle comes in, before the cockpit has faded in (as `--press` does on the level's
// first frame), press their buttons once they show; a key whose button never comes is not kept.
TEST_F(DesktopControlsTest, KeysPressedWhileTheCockpitFadesInPressItsButtonsOnceTheyShow) {
    struct Case {
        const char* what;
        int level;
        bool nightVisionOn;
    };
    // The two runs differ only in whether night vision exists on the level. Where it does not, the
    // early N has no button to wait for and must leave no trace.
    const Case cases[] = {{"night vision offered", 6, true}, {"below its level", 5, false}};
    const std::string operation = "UIRoot/Controls/MenuControlsScreen/OperationButton";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing addresses tells the first run from the later one, so the loop has to go by
        // reference. The first run uses the fresh game and needs no restart.
        if (&c != &cases[0])
            game.Restart();
        // The way to the level is played by hand here, because the test has to catch the cockpit
        // while it is still appearing.
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
        Data().currentLevelCounter = c.level;
        // Attached again after the boot, since each run plays through the engine that boot has
        // started.
        driver = &engine::ScriptedInput::Attach(game.Engine());
        ASSERT_TRUE(game.StepUntil([&] { return Automation::IsReachable(game.Engine(), operation); }, 10.f));
        game.Step(0.5f);
        ASSERT_TRUE(Automation::TapWidget(game.Engine(), *driver, operation));
        // Looks the window up anew at each call and gives null until the cockpit exists, which is
        // why the wait below tests the pointer first.
        auto cockpit = [] {
            return dynamic_cast<UI::AircraftScreen*>(Screens().GetWindow(UI::ScreenType::AircraftScreen));
        };
        ASSERT_TRUE(game.StepUntil([&] { return cockpit() && cockpit()->IsAppearing(); }, 20.f));
        // Makes sure the keys really come too early. With a button already pressable, the test
        // would only repeat the ordinary key press.
        ASSERT_EQ(UI::ShortcutButton::FindPressable(cockpit()->gameObject(), MyServices::InputAction::Fire),
                  nullptr)
            << "the weapon button cannot be pressed yet";
        // Both in one frame, as a player pressing two keys at once.
        auto& input = engine::Input::Of(game.Engine());
        // The first pass pushes both keys down and the second lets both go, one frame each.
        // Pushing the events directly puts the two keys into the same frame.
        for (const bool down : {true, false}) {
            input.Push(engine::InputEvent::KeyEvent(down, Key::N));
            input.Push(engine::InputEvent::KeyEvent(down, Key::Space));
            game.StepFrames(1);
        }
        game.Step(0.5f);
        ASSERT_NE(cockpit(), nullptr);
        EXPECT_FALSE(cockpit()->IsAppearing());
        auto* nightVision = Infrastructure::AllServices::Container().Single<MyServices::NightVisionService>();
        EXPECT_EQ(nightVision->NightVisionState(), c.nightVisionOn);
        UI::AircraftBaseScreen* base = cockpit()->BaseScreen();
        EXPECT_FALSE(base->DropButton()->interactable) << "Space fired: the weapon reloads";
        // One reload is allowed to finish, and the 1.5 s after it give a press that was kept twice
        // the time to fire again.
        ASSERT_TRUE(game.StepUntil([&] { return base->DropButton()->interactable; }, 10.f));
        game.Step(1.5f);
        EXPECT_TRUE(base->DropButton()->interactable) << "Space fired once";
        EXPECT_EQ(nightVision->NightVisionState(), c.nightVisionOn) << "N was not kept for later";
    }
}

TEST_F(DesktopControlsTest, EnterPressesTheTopmostWindowsMainButtonFromMenuToLevelAndBack) {
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
    driver = &engine::ScriptedInput::Attach(game.Engine());
    ASSERT_TRUE(game.StepUntil(
        [this] {
            return Automation::IsReachable(game.Engine(),
                                           "UIRoot/Controls/MenuControlsScreen/OperationButton");
        },
        10.f));
    game.Step(0.5f);
    // Typing into a field, Enter submits the text and presses nothing else.
    engine::ui::InputField* field = engine::ui::Controls::TextField(
        *game.Engine().Find("UIRoot")->transform().Find("UITopLayer"), "Field", "type here");
    game.StepFrames(2);
    ASSERT_TRUE(Automation::TapWidget(game.Engine(), *driver, "UIRoot/UITopLayer/Field"));
    Play();
    // Without the focus the Enter below would go to the menu, and the test would fail for another
    // reason than the one it is about.
    ASSERT_TRUE(field->IsFocused());
    // As a window's backend hands it over: the submit as text and the key, in one frame.
    auto& input = engine::Input::Of(game.Engine());
    // The text comes first and takes the field's focus away. The key of the same frame then finds
    // no focused field, yet it must still count as the field's and not start the operation.
    input.Push(engine::InputEvent::Typed("\n"));
    input.Push(engine::InputEvent::KeyEvent(true, Key::Enter));
    game.StepFrames(1);
    EXPECT_FALSE(field->IsFocused()) << "the field took the submit";
    input.Push(engine::InputEvent::KeyEvent(false, Key::Enter));
    // Half a second of frames, so that an operation started by mistake would have left the menu by
    // the check below.
    Play(30);
    EXPECT_TRUE(game.InState<Infrastructure::MenuState>()) << "the Enter went to the field";
    // The field has to go before the next Enter, which is meant for the menu's main button.
    game.Engine().Destroy(&field->gameObject());
    game.StepFrames(2);

    driver->PressKey(Key::Enter);
    Play();
    ASSERT_TRUE(game.StepUntilState<Infrastructure::LevelState>(20.f)) << "Enter started the operation";
    ASSERT_TRUE(game.StepUntil([this] { return Automation::IsReachable(game.Engine(), FireButton()); }, 5.f));

    // Losing the level is the way to the lose screen, the next window with a main button.
    ShootDown();
    ASSERT_TRUE(game.StepUntil(
        [this] { return Automation::IsReachable(game.Engine(), "UIRoot/Windows/LoseScreen/ContinueButton"); },
        5.f));
    // The button that fires in the cockpit here presses Continue, because the lose screen is now
    // the topmost window.
    driver->ConnectGamepad(kPad).PressGamepadButton(kPad, GamepadButton::A);
    Play();
    EXPECT_TRUE(game.StepUntilState<Infrastructure::MenuState>(10.f))
        << "A pressed Continue on the lose screen";
}

TEST_F(DesktopControlsTest, ThePauseStopsTheClockWithoutSavingAndResumingGoesOnFromTheSameMoment) {
    Start();
    auto* camera = Aircraft()->FindModule<GameplayCore::AircraftCamera>();
    // Read once before the first pause and compared in each case, so a save written by an earlier
    // pause or resume would show up as well.
    const auto save = game.ReadSave();
    struct Case {
        const char* what;
        std::function<void()> pause;
        std::function<void()> resume;
    };
    // The order matters: the second case plugs the controller in, and the last one uses its B
    // button without connecting it again.
    const Case cases[] = {
        {"Esc, then Enter", [this] { driver->PressKey(Key::Escape); },
         [this] { driver->PressKey(Key::Enter); }},
        {"Start, then Start",
         [this] { driver->ConnectGamepad(kPad).PressGamepadButton(kPad, GamepadButton::Start); },
         [this] { driver->PressGamepadButton(kPad, GamepadButton::Start); }},
        {"the pause button, then Esc",
         [this] { Automation::TapWidget(game.Engine(), *driver, "UIRoot/Hud/InGameScreen/PauseButton"); },
         [this] { driver->PressKey(Key::Escape); }},
        {"B, then the resume button", [this] { driver->PressGamepadButton(kPad, GamepadButton::B); },
         [this] { Automation::TapWidget(game.Engine(), *driver, "UIRoot/Popups/PauseScreen/ResumeButton"); }},
    };
    // A hand must be on show beforehand, or its absence during the pause would mean nothing.
    ASSERT_FALSE(game.Engine().FindObjectsOfType<MyServices::TutorialHand>().empty())
        << "the night-vision tutorial points at its switch";
    // A looping sound of the battle, heard through the mix the device would play. Routed as music: the
    // first case switches the effects off on the way.
    auto* audio = Infrastructure::AllServices::Container().Single<MyServices::AudioService>();
    auto* hum = Aircraft()->gameObject().AddComponent<engine::AudioSource>();
    audio->CheckMute(MyServices::SoundType::Music, hum);
    hum->SetClip("engine_drone");
    hum->SetLoop(true);
    hum->Play();
    engine::NullAudioBackend* device = engine::AudioSystem::Of(game.Engine()).NullBackend();
    ASSERT_NE(device, nullptr);
    // Keeps the mixed samples, so the test can measure what would be heard instead of trusting the
    // source's state.
    device->SetCapture(true);
    for (const Case& c : cases) {
        // A fresh capture for each case, so the single "Game paused" and "Game resumed" counted at
        // the end belong to this case alone.
        engine::LogCapture log;
        const size_t hands = game.Engine().FindObjectsOfType<MyServices::TutorialHand>().size();
        c.pause();
        Play();
        ASSERT_TRUE(Paused()) << c.what;
        ASSERT_NE(Screens().GetWindow(UI::ScreenType::PauseScreen), nullptr) << c.what;
        // Clock, orbit and aim are taken once the pause holds and later compared exactly, since a
        // stopped clock adds nothing at all.
        const double clock = game.Engine().time().time;
        const float orbit = camera->OrbitValue();
        const engine::Vec3 aim = CameraPoint();
        // While paused, the battle takes no keys and nothing moves on.
        driver->HoldKey(Key::Right, 30).PressKey(Key::Space);
        // 60 more frames after the held key, so anything that creeps on slowly has time to show.
        Play(60);
        EXPECT_EQ(game.Engine().time().time, clock) << c.what;
        EXPECT_EQ(camera->OrbitValue(), orbit) << c.what;
        EXPECT_EQ(CameraPoint(), aim) << c.what;
        EXPECT_TRUE(FireShortcut()->Button()->interactable)
            << c.what << ": Space did not fire under the pause";
        EXPECT_TRUE(Level()->IsLevel());
        EXPECT_TRUE(game.Engine().FindObjectsOfType<MyServices::TutorialHand>().empty())
            << c.what << ": the tutorial's hand waits out of sight";
        EXPECT_EQ(game.ReadSave(), save) << c.what << ": pausing is not leaving the game and saves nothing";
        // Drops what was captured before the pause took hold, so the buffer contains only samples
        // mixed during it.
        device->ClearCaptured();
        const float heard = hum->Time();
        Play(10);
        EXPECT_EQ(Loudest(device->Captured()), 0.f) << c.what << ": the battle's sound holds with it";
        EXPECT_EQ(hum->Time(), heard) << c.what;

        // Done in the first case only, since the switch stays as it is left and the later cases
        // need no second change.
        if (&c == &cases[0]) {
            // The settings open and switch the sound while the clock stands still.
            auto* audio = Infrastructure::AllServices::Container().Single<MyServices::AudioService>();
            const bool muted = audio->IsSoundTypeMuted(MyServices::SoundType::SFX);
            ASSERT_TRUE(Automation::TapWidget(game.Engine(), *driver, kPauseSettings + "/OpenButton"));
            // Gives the panel time to open, though the game's clock stands still; the check after
            // it confirms that the button can be reached.
            Play(40);
            ASSERT_TRUE(Automation::IsReachable(game.Engine(), kPauseSettings + "/Panel/SoundButton"));
            ASSERT_TRUE(Automation::TapWidget(game.Engine(), *driver, kPauseSettings + "/Panel/SoundButton"));
            Play();
            EXPECT_NE(audio->IsSoundTypeMuted(MyServices::SoundType::SFX), muted);
            EXPECT_EQ(game.Engine().time().time, clock);
        }
        c.resume();
        Play(1);
        EXPECT_FALSE(Paused()) << c.what;
        // Emptied again so that the sound measured next comes from after the resume.
        device->ClearCaptured();
        game.StepFrames(30);
        EXPECT_GT(Loudest(device->Captured()), 0.01f) << c.what << ": and sounds again";
        EXPECT_NE(hum->Time(), heard) << c.what << ": from where it held (the loop may wrap)";
        // 30 frames stepped plus about two for the resume, so 30 to 34 frames pass. A clock that
        // made up for the pause would be more than 100 frames further on.
        EXPECT_NEAR(game.Engine().time().time - clock, 32 * kFrame, 2 * kFrame) << c.what;
        EXPECT_NE(camera->OrbitValue(), orbit) << c.what;
        EXPECT_EQ(Screens().GetWindow(UI::ScreenType::PauseScreen), nullptr) << c.what;
        // The hands hidden by the pause have to come back in the same number as before it.
        EXPECT_EQ(game.Engine().FindObjectsOfType<MyServices::TutorialHand>().size(), hands) << c.what;
        EXPECT_EQ(Lines(log, "Game paused"), 1) << c.what;
        EXPECT_EQ(Lines(log, "Game resumed"), 1) << c.what;
    }
}

// A battle the player cannot or will not finish is left from the pause: a loss like any other, with the
// clock running again for the lose screen, the counter kept and the level's rewards saved.
TEST_F(DesktopControlsTest, LeavingTheOperationFromThePauseEndsTheLevelAsLost) {
    Start();
    // Taken before leaving, because a lost level must not move the player on.
    const int counter = Data().currentLevelCounter;
    engine::LogCapture log;
    driver->PressKey(Key::Escape);
    Play();
    ASSERT_TRUE(Paused());
    ASSERT_TRUE(Automation::TapWidget(game.Engine(), *driver, "UIRoot/Popups/PauseScreen/LeaveButton"));
    Play();
    // The clock has to run again here, or the lose screen would open in a standing game.
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Level()->IsLevel());
    EXPECT_TRUE(log.Contains("Operation abandoned"));
    EXPECT_TRUE(log.Contains("Level lost"));
    ASSERT_TRUE(game.StepUntil(
        [this] { return Automation::IsReachable(game.Engine(), "UIRoot/Windows/LoseScreen/ContinueButton"); },
        5.f));
    EXPECT_EQ(Screens().GetWindow(UI::ScreenType::PauseScreen), nullptr);
    EXPECT_EQ(Data().currentLevelCounter, counter);
    const auto save = game.ReadSave();
    ASSERT_TRUE(save);
    // The save is searched as plain text: with the counter at 6 it must contain
    // "currentLevelCounter":6.
    EXPECT_NE(save->find("\"currentLevelCounter\":" + std::to_string(counter)), std::string::npos);
    ASSERT_TRUE(Automation::TapWidget(game.Engine(), *driver, "UIRoot/Windows/LoseScreen/ContinueButton"));
    Play();
    EXPECT_TRUE(game.StepUntilState<Infrastructure::MenuState>(10.f));
}

TEST_F(DesktopControlsTest, AControllerPluggedInMidLevelWorksAtOnceAndPullingItOutStopsTheAim) {
    Start();
    game.Step(1.f);
    // Ready beforehand, so the disabled button below can only come from the new controller's shot.
    ASSERT_TRUE(FireReady());
    // Plugged in, pressed and tilted on the frames right after.
    driver->ConnectGamepad(kPad).PressGamepadButton(kPad, GamepadButton::A);
    driver->MoveGamepadAxis(kPad, GamepadAxis::LeftX, 1.f);
    // No frames are added after the script, so the controller has to work by the time its events
    // have been played.
    Play(0);
    EXPECT_FALSE(Cockpit()->DropButton()->interactable) << "the new controller fired";
    // The stick is still tilted at this point, so the aim has to keep moving through the ten
    // frames that follow.
    const engine::Vec3 moving = CameraPoint();
    game.StepFrames(10);
    EXPECT_GT(HorizontalDistance(CameraPoint(), moving), 0.f) << "the new controller's stick steers";

    // Pulled out at full tilt with no event returning the axis to 0, so the disconnect itself has
    // to clear it.
    driver->DisconnectGamepad(kPad);
    Play(1);
    // Taken after the disconnect has been played, so the last movement before it is not counted
    // and the comparison can be exact.
    const engine::Vec3 unplugged = CameraPoint();
    game.StepFrames(10);
    EXPECT_EQ(CameraPoint(), unplugged) << "a pulled controller's stick holds nothing";
}

} // namespace
