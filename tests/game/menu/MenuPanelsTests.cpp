#include "GameHarness.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Helpers/CalculationHelper.h"
#include "Helpers/TextHelper.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/MenuState.h"
#include "Menu/MenuManager.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "UI/Misc/RotatingObject.h"
#include "UI/Misc/TopBalancePanel.h"
#include "UI/Screens/DailyReward/DailyRewardItem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/json/Enum.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIAutomation.h"

#include <cmath>
#include <gtest/gtest.h>

using Infrastructure::AllServices;
namespace Automation = engine::ui::Automation;

namespace menu_panels_tests {

constexpr const char* kTopBar = "UIRoot/Controls/MenuControlsScreen/TopBar";
constexpr const char* kSettings = "UIRoot/Controls/MenuControlsScreen/TopBar/SettingsPanel";
constexpr const char* kCash = "UIRoot/Controls/MenuControlsScreen/TopBar/CurrenciesPanel/Cash/Amount";
constexpr const char* kGems = "UIRoot/Controls/MenuControlsScreen/TopBar/CurrenciesPanel/Gem/Amount";
constexpr const char* kRank = "UIRoot/Controls/MenuControlsScreen/TopBar/RankPanel";
constexpr const char* kDailyButton = "UIRoot/Controls/MenuControlsScreen/TopBar/DailyRewardButton";
constexpr const char* kDaily = "UIRoot/Popups/DailyRewardScreen/CentralPart";

template <class T> T* Service() {
    return AllServices::Container().Single<T>();
}

// The object at a path of names below a root object (the first path element).
engine::GameObject* ObjectAt(engine::Engine& engine, const std::string& path) {
    const auto slash = path.find('/');
    engine::GameObject* root = engine.Find(path.substr(0, slash));
    if (!root || slash == std::string::npos)
        return root;
    engine::Transform* found = root->transform().Find(path.substr(slash + 1));
    return found ? &found->gameObject() : nullptr;
}

class MenuPanelsTest : public ::testing::Test {
protected:
    void SetUp() override { BootToMenu(); }
    void TearDown() override { engine::DateTime::ClearClockOverride(); }

    void BootToMenu() {
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
        driver = &engine::ScriptedInput::Attach(game.Engine(), engine::ScriptedInput::Pointer::Touch);
        ASSERT_TRUE(
            game.StepUntil([this] { return Automation::IsReachable(game.Engine(), kDailyButton); }, 10.f));
        game.Step(0.5f);
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(Automation::IsReachable(game.Engine(), path)) << path;
        ASSERT_TRUE(Automation::TapWidget(game.Engine(), *driver, path)) << path;
        game.StepFrames(3);
    }
    std::string Text(const std::string& path) {
        return Automation::WidgetText(game.Engine(), path).value_or("<none>");
    }
    bool Shown(const std::string& path) {
        return Automation::WidgetScreenPoint(game.Engine(), path).has_value();
    }
    std::string SpriteOf(const std::string& path) {
        engine::GameObject* object = ObjectAt(game.Engine(), path);
        auto* image = object ? object->GetComponent<engine::ui::Image>() : nullptr;
        return image ? image->SpriteName() : "<none>";
    }
    Data::DataHolder& Data() { return *Service<MyServices::StaticDataService>()->GetDataHolder(); }

    testing_support::GameHarness game;
    engine::ScriptedInput* driver = nullptr;
};

TEST_F(MenuPanelsTest, TheSoundAndMusicSwitchesMuteTheirKindAndSurviveARestart) {
    const std::string panel = std::string(kSettings) + "/Panel";
    const std::string sound = panel + "/SoundButton";
    const std::string music = panel + "/MusicButton";
    EXPECT_FALSE(Automation::IsReachable(game.Engine(), sound)) << "the panel starts shut";
    Tap(std::string(kSettings) + "/OpenButton");
    game.Step(0.4f);
    ASSERT_TRUE(Automation::IsReachable(game.Engine(), sound));
    EXPECT_EQ(Text(panel + "/SoundButtonText"), "Sound on");
    EXPECT_EQ(SpriteOf(sound + "/Icon"), "ui/sound_on");

    auto* audio = Service<MyServices::AudioService>();
    Tap(sound);
    EXPECT_TRUE(audio->IsSoundTypeMuted(MyServices::SoundType::SFX));
    EXPECT_FALSE(audio->IsSoundTypeMuted(MyServices::SoundType::Music))
        << "the sound switch leaves music alone";
    EXPECT_EQ(SpriteOf(sound + "/Icon"), "ui/sound_off");
    EXPECT_EQ(Text(panel + "/SoundButtonText"), "Sound off");
    Tap(sound);
    EXPECT_FALSE(audio->IsSoundTypeMuted(MyServices::SoundType::SFX)) << "a second press undoes the first";
    EXPECT_EQ(SpriteOf(sound + "/Icon"), "ui/sound_on");

    // Music silences the aircraft's engine hum in the menu; sound stays on.
    auto* menu = game.Engine().FindObjectOfType<Menu::MenuManager>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->aircraftAudioSource, nullptr);
    EXPECT_FALSE(menu->aircraftAudioSource->Mute());
    Tap(music);
    EXPECT_TRUE(audio->IsSoundTypeMuted(MyServices::SoundType::Music));
    EXPECT_FALSE(audio->IsSoundTypeMuted(MyServices::SoundType::SFX));
    EXPECT_TRUE(menu->aircraftAudioSource->Mute());
    EXPECT_EQ(SpriteOf(music + "/Icon"), "ui/music_off");
    Tap(sound);

    Tap(std::string(kSettings) + "/OpenButton");
    game.Step(0.4f);
    EXPECT_FALSE(Automation::IsReachable(game.Engine(), sound)) << "shut again, the switches take no touches";

    // The choice reaches the save with the next pause, and the next launch shows it.
    game.Engine().SendApplicationPause(true);
    game.Restart();
    BootToMenu();
    audio = Service<MyServices::AudioService>();
    EXPECT_TRUE(audio->IsSoundTypeMuted(MyServices::SoundType::SFX));
    EXPECT_TRUE(audio->IsSoundTypeMuted(MyServices::SoundType::Music));
    EXPECT_EQ(SpriteOf(sound + "/Icon"), "ui/sound_off");
    EXPECT_EQ(Text(panel + "/MusicButtonText"), "Music off");
    menu = game.Engine().FindObjectOfType<Menu::MenuManager>();
    EXPECT_TRUE(menu->aircraftAudioSource->Mute());
}

} // namespace menu_panels_tests
