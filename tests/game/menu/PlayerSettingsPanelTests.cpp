/*
 * Drives the menu's settings panel by touch in a booted game and checks each change in the
 * settings service, the files on disk and the audio mixer. The fixture boots to the menu before
 * each test, and the panel has to be opened before its options are tapped or dragged. Taps and
 * drags go through one scripted pointer, and the results are read back from the service, the
 * widgets or the raw text of the settings file. One test restarts the game to prove that the
 * values are loaded again, one puts everything back to show that defaults leave no trace, and one
 * measures the mixed sound itself.
 */
#include "GameHarness.h"
#include "PlayerGestures.h"

#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/MenuState.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/SaveReadData/LocalDataService.h"
#include "MyServices/Settings/PlayerSettingsService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIAutomation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

using Infrastructure::AllServices;
using MyServices::PlayerSettingsService;
using MyServices::SoundType;
namespace Automation = engine::ui::Automation;

namespace player_settings_panel_tests {

constexpr const char* kPanel = "UIRoot/Controls/MenuControlsScreen/TopBar/SettingsPanel";
const std::string kOptions = std::string(kPanel) + "/Panel/Options";

// Keys expected in the settings file only while their option differs from its default, and never
// in the save file.
const char* const kNewKeys[] = {
    PlayerSettingsService::AimSensitivityKey,      PlayerSettingsService::LeftHandedKey,
    PlayerSettingsService::ReduceFlashesKey,       PlayerSettingsService::SoundVolumeKey,
    PlayerSettingsService::MusicVolumeKey,         PlayerSettingsService::TeamShapesKey,
    PlayerSettingsService::IncomingFireWarningKey, PlayerSettingsService::StrikeCameraKey,
};

// A steady level, so the loudest sample of a play says how loud it was mixed.
engine::ClipRef SteadyClip() {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "steady";
    // 4410 samples, all at 0.4, so the peak of an undimmed play is 0.4 and a bus at half volume
    // brings it to 0.2.
    clip->samples.assign(44100 / 10, 0.4f);
    return clip;
}

// Binary mode keeps the bytes as they are for whole-file comparisons. A file that cannot be opened
// reads as an empty string, so a search for a key in it finds nothing.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PlayerSettingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override { BootToMenu(); }

    // Fills in `driver`, which is null until then and which taps and drags dereference, so this
    // also has to run again after a restart.
    void BootToMenu() {
        ASSERT_NO_FATAL_FAILURE(testing_support::BootIntoMenu(
            game, driver, std::string(kPanel) + "/OpenButton", engine::ScriptedInput::Pointer::Touch));
        game.Step(0.5f);
    }
    void OpenPanel() {
        Tap(std::string(kPanel) + "/OpenButton");
        game.Step(0.4f);
    }
    void Tap(const std::string& path) { testing_support::TapReachable(game, *driver, path); }
    // The search starts at UIRoot's own transform, so the seven characters of "UIRoot/" are cut
    // from the path. Gives null when the root, the widget or the component is not there.
    template <class T> T* Widget(const std::string& name) {
        engine::GameObject* root = game.Engine().Find("UIRoot");
        engine::Transform* found = root ? root->transform().Find(kOptions.substr(7) + "/" + name) : nullptr;
        return found ? found->gameObject().GetComponent<T>() : nullptr;
    }
    // Drags the slider's handle from where it is to `fraction` of its track; the finger lifts at the end.
    void Slide(const std::string& name, float fraction) {
        auto* slider = Widget<engine::ui::Slider>(name);
        ASSERT_NE(slider, nullptr) << name;
        const engine::ui::Rect track = engine::ui::RectOf(*slider)->ScreenRect();
        // The handle is taken to be as wide as the track is high, so its centre travels over the
        // width less one height. On a track 300 wide and 20 high starting at x = 100, fraction 0
        // is x = 110, 0.25 is x = 180 and 1 is x = 390.
        const float knob = track.height;
        const float y = track.Center().y;
        const float from = track.XMin() + knob * 0.5f + (track.width - knob) * slider->NormalizedValue();
        const float to = track.XMin() + knob * 0.5f + (track.width - knob) * fraction;
        driver->Press({from, y});
        for (int i = 1; i <= 8; ++i)
            driver->MoveTo({from + (to - from) * static_cast<float>(i) / 8.f, y});
        // Nine frames for the press and the eight moves, so the drag has reached its end before
        // the file is read.
        game.StepFrames(9);
        // Has to be read before the release, because the release is what stores the value.
        held = ReadText(SettingsPath());
        driver->Release();
        game.StepFrames(3);
    }
    std::string SettingsPath() const { return game.DataDir() + "/settings.json"; }
    // Asked of the container on every call, so a test that restarts the game does not hold on to
    // the service from before.
    PlayerSettingsService& Settings() { return *AllServices::Container().Single<PlayerSettingsService>(); }

    testing_support::GameHarness game;
    engine::ScriptedInput* driver = nullptr;
    // The settings file while the last slide's finger was still down.
    std::string held;
};

TEST_F(PlayerSettingsPanelTest, EveryOptionFollowsThePanelIsStoredOnReleaseAndSurvivesARestart) {
    OpenPanel();
    // The order matters: ReduceFlashes is on by the time StrikeCamera is tapped, so that last tap
    // must change nothing.
    for (const char* name : {"LeftHanded", "ReduceFlashes", "TeamShapes", "IncomingFire", "StrikeCamera"})
        Tap(kOptions + "/" + name);
    EXPECT_TRUE(Settings().LeftHanded());
    EXPECT_TRUE(Settings().ReduceFlashes());
    EXPECT_TRUE(Settings().TeamShapes());
    EXPECT_TRUE(Settings().IncomingFireWarning());
    EXPECT_FALSE(Settings().StrikeCameraChosen()) << "the strike camera is ruled out by reduce flashes";
    EXPECT_FALSE(Widget<engine::ui::Toggle>("StrikeCamera")->interactable);
    // The second tap switches reduce flashes off again, which frees the strike camera toggle for
    // the next tap. It is also why the option is expected off after the restart.
    Tap(kOptions + "/ReduceFlashes");
    Tap(kOptions + "/StrikeCamera");
    EXPECT_TRUE(Settings().StrikeCamera());

    Slide("AimSensitivity", 1.f);
    EXPECT_FLOAT_EQ(Settings().AimSensitivity(), PlayerSettingsService::kMaxAimSensitivity);
    EXPECT_EQ(held.find(PlayerSettingsService::AimSensitivityKey), std::string::npos)
        << "a drag is not written every frame";
    Slide("SoundVolume", 0.25f);
    Slide("MusicVolume", 0.f);
    // A drag lands only near its aim, so the value really reached is kept and compared exactly
    // with the slider now and with the service and slider after the restart.
    const float sound = Settings().Volume(SoundType::SFX);
    EXPECT_NEAR(sound, 0.25f, 0.05f);
    EXPECT_FLOAT_EQ(Settings().Volume(SoundType::Music), 0.f);
    EXPECT_FLOAT_EQ(Widget<engine::ui::Slider>("SoundVolume")->Value(), sound);
    const std::string stored = ReadText(SettingsPath());
    for (const char* key : {PlayerSettingsService::AimSensitivityKey, PlayerSettingsService::SoundVolumeKey,
                            PlayerSettingsService::MusicVolumeKey, PlayerSettingsService::LeftHandedKey})
        EXPECT_NE(stored.find(key), std::string::npos) << key;

    game.Restart();
    BootToMenu();
    EXPECT_TRUE(Settings().LeftHanded());
    EXPECT_FALSE(Settings().ReduceFlashes());
    EXPECT_TRUE(Settings().TeamShapes());
    EXPECT_TRUE(Settings().IncomingFireWarning());
    EXPECT_TRUE(Settings().StrikeCamera());
    EXPECT_FLOAT_EQ(Settings().AimSensitivity(), PlayerSettingsService::kMaxAimSensitivity);
    EXPECT_FLOAT_EQ(Settings().Volume(SoundType::SFX), sound);
    // The service has already been checked; opening the panel shows that the widgets take up the
    // loaded values too.
    OpenPanel();
    EXPECT_TRUE(Widget<engine::ui::Toggle>("LeftHanded")->IsOn());
    EXPECT_FALSE(Widget<engine::ui::Toggle>("ReduceFlashes")->IsOn());
    EXPECT_FLOAT_EQ(Widget<engine::ui::Slider>("SoundVolume")->Value(), sound);
    EXPECT_FLOAT_EQ(Widget<engine::ui::Slider>("MusicVolume")->Value(), 0.f);
}

TEST_F(PlayerSettingsPanelTest, DefaultsLeaveTheStoredSettingsAndTheSaveFileAsTheyWere) {
    auto* local = AllServices::Container().Single<MyServices::LocalDataService>();
    // Writes the save file before the baseline is read, so both readings follow the same kind of
    // write.
    ASSERT_TRUE(local->SaveDataFile());
    const std::string saveBefore = ReadText(game.SavePath());
    const std::string settingsBefore = ReadText(SettingsPath());
    EXPECT_FLOAT_EQ(Settings().AimSensitivity(), 1.f);
    EXPECT_FLOAT_EQ(Settings().Volume(SoundType::SFX), 1.f);
    EXPECT_FLOAT_EQ(Settings().Volume(SoundType::Music), 1.f);
    EXPECT_FALSE(Settings().LeftHanded() || Settings().ReduceFlashes() || Settings().TeamShapes() ||
                 Settings().IncomingFireWarning() || Settings().StrikeCamera());

    // Everything changed and put back, as a player trying the options out would.
    OpenPanel();
    // Two taps each, on and off. ReduceFlashes ends off, so the strike camera can be tapped
    // afterwards.
    for (const char* name : {"LeftHanded", "ReduceFlashes", "TeamShapes", "IncomingFire"}) {
        Tap(kOptions + "/" + name);
        Tap(kOptions + "/" + name);
    }
    Tap(kOptions + "/StrikeCamera");
    Tap(kOptions + "/StrikeCamera");
    Slide("SoundVolume", 0.3f);
    Slide("SoundVolume", 1.f);
    // Set through the service so that it returns to exactly 1, the default; a value merely close
    // to it would still differ from the default.
    Settings().SetAimSensitivity(1.5f);
    Settings().SetAimSensitivity(1.f);

    const std::string settingsAfter = ReadText(SettingsPath());
    for (const char* key : kNewKeys)
        EXPECT_EQ(settingsAfter.find(key), std::string::npos)
            << key << " is kept though it is at its default";
    // Stricter than the search for keys: the text must match byte for byte, so changed order or
    // formatting would fail as well.
    EXPECT_EQ(settingsAfter, settingsBefore);
    ASSERT_TRUE(local->SaveDataFile());
    EXPECT_EQ(ReadText(game.SavePath()), saveBefore) << "the options never touch the save file";
    for (const char* key : kNewKeys)
        EXPECT_EQ(saveBefore.find(key), std::string::npos) << key;
}

TEST_F(PlayerSettingsPanelTest, TheVolumesSetTheMixersBusesAndTheMixGetsQuieter) {
    auto* audio = AllServices::Container().Single<MyServices::AudioService>();
    auto& system = engine::AudioSystem::Of(game.Engine());
    engine::NullAudioBackend* backend = system.NullBackend();
    // The captured samples come from this backend, so the test cannot go on without it.
    ASSERT_NE(backend, nullptr);
    engine::Mixer& mixer = system.GetMixer();
    ASSERT_NE(audio->CameraAudioSource(), nullptr);
    // The peak is measured through this source, so it has to play on the effects bus for the sound
    // slider to show in it.
    EXPECT_EQ(audio->CameraAudioSource()->Bus(), MyServices::AudioService::BusOf(SoundType::SFX));
    EXPECT_FLOAT_EQ(mixer.BusVolume(MyServices::AudioService::BusOf(SoundType::SFX)), 1.f);

    // The loudest sample of a sound played through the camera's source.
    auto peakOfAPlay = [&] {
        backend->SetCapture(true);
        // Drops what an earlier call captured; otherwise the louder first play would still set the
        // peak of the second.
        backend->ClearCaptured();
        game.StepFrames(2);
        audio->CameraAudioSource()->PlayOneShot(SteadyClip());
        game.StepFrames(12);
        backend->SetCapture(false);
        float peak = 0.f;
        for (float v : backend->Captured())
            peak = std::max(peak, std::abs(v));
        return peak;
    };
    // Music has a bus of its own: the menu's engine hum plays through it, and silencing it leaves the
    // effects alone.
    OpenPanel();
    // Silenced before anything is measured, since the hum would add to the captured peak.
    Slide("MusicVolume", 0.f);
    EXPECT_FLOAT_EQ(mixer.BusVolume(MyServices::AudioService::BusOf(SoundType::Music)), 0.f);
    EXPECT_FLOAT_EQ(mixer.BusVolume(MyServices::AudioService::BusOf(SoundType::SFX)), 1.f);
    game.Step(0.2f);

    const float full = peakOfAPlay();
    EXPECT_NEAR(full, 0.4f, 0.01f) << "only the test's sound is heard";
    Slide("SoundVolume", 0.5f);
    const float half = Settings().Volume(SoundType::SFX);
    EXPECT_NEAR(half, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(mixer.BusVolume(MyServices::AudioService::BusOf(SoundType::SFX)), half);
    // The expected peak uses the volume the slider really reached: at 0.48 it would be 0.4 * 0.48
    // = 0.192, give or take 0.008.
    EXPECT_NEAR(peakOfAPlay(), full * half, full * 0.02f);
}

} // namespace player_settings_panel_tests
