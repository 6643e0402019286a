#include "GameHarness.h"
#include "PlayerGestures.h"
#include "ScreenFit.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Helpers/CalculationHelper.h"
#include "Helpers/TextHelper.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/MenuState.h"
#include "Menu/MenuAircraft.h"
#include "Menu/MenuManager.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "UI/Misc/RotatingObject.h"
#include "UI/Misc/TopBalancePanel.h"
#include "UI/Misc/UserGenerator.h"
#include "UI/Screens/DailyReward/DailyRewardItem.h"
#include "UI/Screens/DailyReward/DailyRewardScreen.h"
#include "UI/SpriteSheet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/json/Enum.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"

#include <rapidjson/document.h>

#include <algorithm>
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

template <class T> T* PanelsService() {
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
        ASSERT_NO_FATAL_FAILURE(
            testing_support::BootIntoMenu(game, driver, kDailyButton, engine::ScriptedInput::Pointer::Touch));
        game.Step(0.5f);
    }
    void Tap(const std::string& path) { testing_support::TapReachable(game, *driver, path); }
    std::string Text(const std::string& path) {
        return Automation::WidgetText(game.Engine(), path).value_or("<none>");
    }
    bool Shown(const std::string& path) { return testing_support::WidgetShown(game, path); }
    std::string SpriteOf(const std::string& path) {
        engine::GameObject* object = ObjectAt(game.Engine(), path);
        auto* image = object ? object->GetComponent<engine::ui::Image>() : nullptr;
        return image ? image->SpriteName() : "<none>";
    }
    Data::DataHolder& Data() { return *PanelsService<MyServices::StaticDataService>()->GetDataHolder(); }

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

    auto* audio = PanelsService<MyServices::AudioService>();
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
    audio = PanelsService<MyServices::AudioService>();
    EXPECT_TRUE(audio->IsSoundTypeMuted(MyServices::SoundType::SFX));
    EXPECT_TRUE(audio->IsSoundTypeMuted(MyServices::SoundType::Music));
    EXPECT_EQ(SpriteOf(sound + "/Icon"), "ui/sound_off");
    EXPECT_EQ(Text(panel + "/MusicButtonText"), "Music off");
    menu = game.Engine().FindObjectOfType<Menu::MenuManager>();
    EXPECT_TRUE(menu->aircraftAudioSource->Mute());
}

} // namespace menu_panels_tests

namespace menu_panels_tests {

// The clock the daily rewards read runs with the game's own: a minute of virtual time is a minute of
// the day.
class DailyRewardTest : public MenuPanelsTest {
protected:
    void SetUp() override {
        const auto start = engine::DateTime::FromLocal(2026, 3, 10, 23, 59, 40);
        ASSERT_TRUE(start.has_value());
        const auto base = start->ToTimePoint();
        engine::DateTime::SetClockOverride([this, base] {
            const double seconds = game.Engine().time().time;
            return base + std::chrono::duration_cast<engine::DateTime::Clock::duration>(
                              std::chrono::duration<double>(seconds));
        });
        MenuPanelsTest::SetUp();
    }
    // What the countdown must read now, to the second: it ticks once a second, and the whole seconds
    // of the service's countdown and of the calendar fall a fraction apart.
    void ExpectCountdownToMidnight() {
        const int64_t left = engine::DateTime::TotalSecondsBetween(engine::DateTime::Now(),
                                                                   engine::DateTime::Today().AddDays(1));
        const std::string shown = Text(std::string(kDaily) + "/TimerText");
        const auto reads = [](int64_t s) {
            return "Next reward in " + Helpers::TextHelper::FormatTime(static_cast<float>(s), true);
        };
        EXPECT_TRUE(shown == reads(left - 1) || shown == reads(left) || shown == reads(left + 1))
            << shown << " with " << left << " s to midnight";
    }
    float Cash() {
        return PanelsService<MyServices::CurrencyService>()->GetCurrencyAmount(MyServices::CurrencyID::Cash);
    }
};

TEST_F(DailyRewardTest, TodaysRewardIsClaimedOnceAndTheNextDayBringsTheNext) {
    engine::LogCapture log;
    const auto& days = PanelsService<MyServices::StaticDataService>()
                           ->GetMainGameConfig()
                           ->uiGeneralConfig.dailyRewardPackConfig.dayConfigs;
    ASSERT_GE(days.size(), 2u);
    const std::string dot = std::string(kDailyButton) + "/Notification";
    EXPECT_TRUE(Shown(dot)) << "a reward waits";
    Tap(kDailyButton);
    game.Step(0.6f);
    const std::string claim = std::string(kDaily) + "/ClaimButton";
    const std::string collected = std::string(kDaily) + "/RwButton";
    const std::string dayPath = std::string(kDaily) + "/Days/Day";
    ASSERT_TRUE(Automation::IsReachable(game.Engine(), claim));
    EXPECT_FALSE(Shown(collected));
    EXPECT_TRUE(Shown(dayPath + std::to_string(days.size())));
    EXPECT_EQ(Text(dayPath + "1/AmountText"), Helpers::TextHelper::FormatReward(days[0].reward));
    EXPECT_FALSE(Shown(dayPath + "1/Claimed"));
    EXPECT_TRUE(Shown(dayPath + "1/Today"));
    // No countdown while the day's reward waits: it would read as if nothing were to be had yet.
    EXPECT_EQ(Text(std::string(kDaily) + "/TimerText"), UI::DailyRewardScreen::kRewardReadyText);
    game.Step(2.f);
    EXPECT_EQ(Text(std::string(kDaily) + "/TimerText"), UI::DailyRewardScreen::kRewardReadyText);

    Tap(claim);
    ExpectCountdownToMidnight();
    game.Step(2.f);
    ExpectCountdownToMidnight();
    EXPECT_TRUE(Data().dailyRewardData.claimedToday);
    EXPECT_TRUE(Shown(dayPath + "1/Claimed"));
    EXPECT_FALSE(Shown(dayPath + "2/Claimed"));
    EXPECT_FALSE(Shown(claim));
    EXPECT_TRUE(Shown(collected));
    game.Step(2.f);
    const float first = days[0].reward.amount;
    EXPECT_FLOAT_EQ(Cash(), first);
    EXPECT_EQ(Text(std::string(kDaily) + "/Balance/Amount"),
              Helpers::TextHelper::FormatCurrency(first, MyServices::CurrencyID::Cash));
    EXPECT_EQ(Text(kCash), Helpers::TextHelper::FormatCurrency(first, MyServices::CurrencyID::Cash))
        << "the menu's balance catches up once the icons are in";
    EXPECT_FALSE(Shown(dot));
    Automation::TapWidget(game.Engine(), *driver, collected);
    game.StepFrames(3);
    EXPECT_FLOAT_EQ(Cash(), first) << "the day's reward is paid once";

    // Shut and opened again the same day: still collected.
    Tap(std::string(kDaily) + "/CloseButton");
    game.Step(1.f);
    EXPECT_FALSE(Shown(kDaily));
    Tap(kDailyButton);
    game.Step(0.6f);
    EXPECT_FALSE(Shown(claim));
    EXPECT_TRUE(Shown(dayPath + "1/Claimed"));

    // Midnight passes with the popup open: the next day's reward is offered at once.
    ASSERT_TRUE(game.StepUntil([this] { return Data().dailyRewardData.dayCounter == 2; }, 30.f));
    EXPECT_TRUE(log.Contains("Move to next day"));
    game.Step(1.1f);
    EXPECT_FALSE(Data().dailyRewardData.claimedToday);
    EXPECT_TRUE(Shown(dayPath + "1/Claimed"));
    EXPECT_FALSE(Shown(dayPath + "2/Claimed"));
    EXPECT_TRUE(Shown(dayPath + "2/Today"));
    EXPECT_EQ(Text(std::string(kDaily) + "/TimerText"), UI::DailyRewardScreen::kRewardReadyText);
    Tap(claim);
    game.Step(2.f);
    EXPECT_FLOAT_EQ(Cash(), first + days[1].reward.amount);
    EXPECT_EQ(Text(kCash), Helpers::TextHelper::FormatCurrency(first + days[1].reward.amount,
                                                               MyServices::CurrencyID::Cash));
    EXPECT_FALSE(log.Contains("There is no sprite named"))
        << "every picture of the popup and the bar is drawn";
}

TEST_F(MenuPanelsTest, TheBalancesAndTheRankFollowEveryChange) {
    auto* currency = PanelsService<MyServices::CurrencyService>();
    EXPECT_EQ(Text(kCash), "0");
    EXPECT_EQ(Text(kGems), "0");
    EXPECT_EQ(Text(std::string(kRank) + "/TitleText"), "Rank 1");
    EXPECT_EQ(Text(std::string(kRank) + "/Badge/LevelText"), "1");

    currency->AddCurrency(MyServices::CurrencyID::Cash, 1000.f);
    currency->AddCurrency(MyServices::CurrencyID::Gem, 7.f);
    EXPECT_EQ(Text(kCash), "1000");
    EXPECT_EQ(Text(kGems), "7");

    // A purchase through the upgrade row: the balance shows what is left.
    auto* upgrades = PanelsService<MyServices::UpgradesService>();
    const auto type = upgrades->CurrentUpgradesPackConfig()->upgradeConfigs.front().upgradeType;
    const float cost = upgrades->GetValue(type, MyServices::UpgradeValueType::Cost, 0);
    Tap(std::string("UIRoot/Windows/MenuOperationScreen/Upgrades/") + engine::json::EnumName(type) +
        "/BuyButton");
    EXPECT_EQ(Text(kCash),
              Helpers::TextHelper::FormatCurrency(1000.f - std::trunc(cost), MyServices::CurrencyID::Cash));

    // Experience fills the bar; enough of it raises the rank the panel shows.
    const auto& required =
        PanelsService<MyServices::StaticDataService>()->GetMainGameConfig()->ranksPackConfig.requiredXp;
    engine::GameObject* fill = ObjectAt(game.Engine(), std::string(kRank) + "/XpBar/Fill");
    ASSERT_NE(fill, nullptr);
    Helpers::CalculationHelper::ClaimXp(static_cast<float>(required[0]) * 0.5f);
    EXPECT_NEAR(fill->GetComponent<engine::ui::Image>()->FillAmount(), 0.5f, 1e-3f);
    Helpers::CalculationHelper::ClaimXp(static_cast<float>(required[0]) * 0.5f +
                                        static_cast<float>(required[1]) * 0.25f);
    EXPECT_EQ(Text(std::string(kRank) + "/TitleText"), "Rank 2");
    EXPECT_EQ(Text(std::string(kRank) + "/Badge/LevelText"), "2");
    EXPECT_NEAR(fill->GetComponent<engine::ui::Image>()->FillAmount(), 0.25f, 1e-3f);
    EXPECT_EQ(
        SpriteOf(std::string(kRank) + "/Badge/Icon"),
        PanelsService<MyServices::StaticDataService>()->GetMainGameConfig()->ranksPackConfig.rankIcons[1]);
    // Cash alone leaves the bar where it is.
    currency->AddCurrency(MyServices::CurrencyID::Cash, 5.f);
    EXPECT_NEAR(fill->GetComponent<engine::ui::Image>()->FillAmount(), 0.25f, 1e-3f);
}

} // namespace menu_panels_tests

namespace menu_panels_tests {

// Keys of the configuration whose text values name a picture.
bool NamesAPicture(const std::string& key) {
    const auto endsWith = [&](std::string_view end) {
        return key.size() >= end.size() && key.compare(key.size() - end.size(), end.size(), end) == 0;
    };
    for (std::string_view end : {"Sprite", "sprite", "Icon", "icon", "Icons", "Flag", "Flags", "Bg", "Style"})
        if (endsWith(end))
            return true;
    for (std::string_view part : {"SettingOn", "SettingOff", "ButtonOn", "ButtonOff"})
        if (key.find(part) != std::string::npos)
            return true;
    return false;
}

void CollectPictures(const rapidjson::Value& value, const std::string& key, const std::string& at,
                     std::vector<std::pair<std::string, std::string>>& found) {
    if (value.IsObject()) {
        for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member)
            CollectPictures(member->value, member->name.GetString(), at + "." + member->name.GetString(),
                            found);
    } else if (value.IsArray()) {
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i)
            CollectPictures(value[i], key, at + "[" + std::to_string(i) + "]", found);
    } else if (value.IsString() && NamesAPicture(key) && value.GetStringLength() > 0) {
        found.emplace_back(at, value.GetString());
    }
}

TEST(MenuPictures, EveryPictureTheConfigurationNamesIsDrawn) {
    testing_support::GameHarness game;
    ASSERT_TRUE(game.Boot());
    const auto text = engine::Resources::LoadText("MainGameConfig.json");
    ASSERT_TRUE(text.has_value());
    rapidjson::Document document;
    document.Parse(text->data(), text->size());
    ASSERT_FALSE(document.HasParseError());
    std::vector<std::pair<std::string, std::string>> pictures;
    CollectPictures(document, "", "", pictures);
    EXPECT_GT(pictures.size(), 60u) << "the walk finds the configuration's pictures";
    auto& registry = engine::ui::SpriteRegistry::Shared();
    std::vector<std::string> missing;
    for (const auto& [at, name] : pictures)
        if (!registry.Has(name))
            missing.push_back(at + " = " + name);
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
}

TEST(MenuPictures, ABrokenSpriteEntryIsRefusedNamingItsPlaceAndRegistersNothing) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"sprites":[{"name":"t/a","glyph":"monye"}]})",
         "sprites[0].glyph: there is no icon named 'monye'"},
        {R"({"sprites":[{"name":"t/a","shape":"Blob"}]})",
         "sprites[0].shape: there is no shape named 'Blob'"},
        {R"({"sprites":[{"name":"t/a"}]})", "sprites[0]: give either a glyph or a shape"},
        {R"({"sprites":[{"name":"t/a","glyph":"lock","shape":"Rect"}]})", "give either a glyph or a shape"},
        {R"({"sprites":[{"name":"t/a","glyph":"lock"},{"name":"t/a","glyph":"bolt"}]})",
         "sprites[1].name: 't/a' is named twice"},
        {R"({"sprites":[{"name":"","glyph":"lock"}]})", "sprites[0].name: a sprite needs a name"},
        {R"({"sprites":[{"name":"t/a","glyph":"lock","size":[0,10]}]})", "sprites[0].size"},
        {R"({"sprites":[{"name":"t/a","glyph":"lock","size":"big"}]})", "sprites[0].size"},
        {R"({"sprites":[{"name":"t/a","glyph":"lock"}],)", ""},
    };
    for (const Case& c : cases) {
        const auto problems = UI::SpriteSheet::LoadText(c.text);
        ASSERT_FALSE(problems.empty()) << c.text;
        const std::string all = testing::PrintToString(problems);
        EXPECT_NE(all.find(c.problem), std::string::npos) << c.text << " gave " << all;
        EXPECT_FALSE(engine::ui::SpriteRegistry::Shared().Has("t/a")) << c.text;
    }
    EXPECT_TRUE(UI::SpriteSheet::LoadText(R"({"sprites":[{"name":"t/b","shape":"RoundedRect","radius":9}]})")
                    .empty());
    const engine::ui::Sprite* made = engine::ui::SpriteRegistry::Shared().Find("t/b");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->shape, engine::ui::SpriteShape::RoundedRect);
    EXPECT_FLOAT_EQ(made->radius, 9.f);
}

} // namespace menu_panels_tests

namespace menu_panels_tests {

// The screen box (pixels, y up) around everything the menu aircraft draws.
engine::ui::Rect AircraftBox(engine::GameObject& aircraft, engine::Vec2 screen) {
    const engine::Camera* camera = engine::Camera::Main();
    engine::Vec2 lo(1e9f), hi(-1e9f);
    for (const engine::MeshRenderer* renderer : aircraft.GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Bounds b = renderer->GetBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vec3 p =
                b.Center() + b.Extents() * engine::Vec3(corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f,
                                                        corner & 4 ? 1.f : -1.f);
            const engine::Vec3 v = camera->WorldToViewportPoint(p);
            const engine::Vec2 at(v.x * screen.x, v.y * screen.y);
            lo = glm::min(lo, at);
            hi = glm::max(hi, at);
        }
    }
    return engine::ui::Rect::MinMax(lo, hi);
}

// The widget's screen rectangle with y up, whichever way the UI counts.
std::optional<engine::ui::Rect> WidgetBox(engine::Engine& engine, const std::string& path,
                                          engine::Vec2 screen) {
    engine::GameObject* object = ObjectAt(engine, path);
    auto* rect = object && object->ActiveInHierarchy() ? engine::ui::RectOf(*object) : nullptr;
    if (!rect)
        return std::nullopt;
    return rect->ScreenRect();
}

bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

class AircraftShotTest : public MenuPanelsTest, public ::testing::WithParamInterface<engine::Vec2> {};

TEST_P(AircraftShotTest, EveryAircraftBobsBetweenTheTitleAndTheRankPlateWithoutCoveringEither) {
    Data().currentRankIndex = 1;
    const std::string operation = "UIRoot/Windows/MenuOperationScreen";
    const auto& configs = PanelsService<MyServices::StaticDataService>()
                              ->GetMainGameConfig()
                              ->aircraftsPackConfig.aircraftsConfigs;
    const engine::Vec2 screen = GetParam();
    testing_support::ResizeScreen(game, screen);
    game.StepFrames(2);
    // The rows take their scale from the screen when they are made.
    Tap(operation + "/NextButton");
    Tap(operation + "/PrevButton");
    auto* menu = game.Engine().FindObjectOfType<Menu::MenuManager>();
    ASSERT_NE(menu, nullptr);
    for (std::size_t index = 0; index < configs.size(); ++index) {
        if (index > 0)
            Tap(operation + "/NextButton");
        ASSERT_NE(menu->CurrentMenuAircraft(), nullptr);
        auto title = WidgetBox(game.Engine(), operation + "/Title", screen);
        ASSERT_TRUE(title.has_value());
        // The UI may count y downwards; the title is at the top either way.
        const bool yDown = title->Center().y < screen.y * 0.5f;
        const auto up = [&](engine::ui::Rect r) {
            if (yDown)
                r.y = screen.y - r.y - r.height;
            return r;
        };
        const engine::ui::Rect titleBox = up(*title);
        const auto plate = WidgetBox(game.Engine(), operation + "/RequiredRank", screen);
        // A whole bob, sampled as the camera circles.
        const float period = 6.2831853f / std::max(0.1f, PanelsService<MyServices::StaticDataService>()
                                                             ->GetMainGameConfig()
                                                             ->menuConfig.aircraftWaveFrequency);
        for (int sample = 0; sample < 24; ++sample) {
            game.Step(period / 24.f);
            const engine::ui::Rect box = AircraftBox(menu->CurrentMenuAircraft()->gameObject(), screen);
            EXPECT_FALSE(Overlap(box, titleBox))
                << configs[index]->title << " reaches the title: box y " << box.YMin() << ".." << box.YMax()
                << ", title y " << titleBox.YMin() << ".." << titleBox.YMax();
            if (plate) {
                const engine::ui::Rect plateBox = up(*plate);
                EXPECT_FALSE(Overlap(box, plateBox))
                    << configs[index]->title << " reaches the rank plate: box y " << box.YMin() << ".."
                    << box.YMax() << ", plate y " << plateBox.YMin() << ".." << plateBox.YMax();
            }
            if (HasFailure())
                return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(UprightAndLandscape, AircraftShotTest,
                         ::testing::Values(engine::Vec2(1080.f, 1920.f), engine::Vec2(1280.f, 720.f)));

} // namespace menu_panels_tests

namespace menu_panels_tests {

// A rewarded row pays under the advertisement and shows it once the window has gone.
TEST_F(MenuPanelsTest, ARewardedUpgradeShowsItselfOnlyOnceTheAdvertisementHasClosed) {
    auto* upgrades = Service<MyServices::UpgradesService>();
    Service<MyServices::CurrencyService>()->SetCurrencyAmount(MyServices::CurrencyID::Cash, 0.f);
    const auto type = upgrades->CurrentUpgradesPackConfig()->upgradeConfigs.front().upgradeType;
    const std::string row =
        std::string("UIRoot/Windows/MenuOperationScreen/Upgrades/") + engine::json::EnumName(type);
    const int level = upgrades->GetUpgradeData(type).upgradeLevel;
    ASSERT_TRUE(game.StepUntil(
        [&] {
            if (game.Engine().Find("AdWindow"))
                return true;
            Automation::TapWidget(game.Engine(), *driver, row + "/BuyButton");
            return false;
        },
        60.f));
    ASSERT_TRUE(game.StepUntil(
        [this] { return Automation::WidgetText(game.Engine(), "AdWindow/Countdown") == "Reward earned"; },
        60.f));
    engine::GameObject* rowObject = ObjectAt(game.Engine(), row);
    ASSERT_NE(rowObject, nullptr);
    float largest = 0.f;
    for (int frame = 0; frame < 20; ++frame) {
        game.StepFrames(1);
        largest = std::max(largest, rowObject->transform().localScale.x);
    }
    EXPECT_EQ(upgrades->GetUpgradeData(type).upgradeLevel, level + 1) << "paid with the reward";
    EXPECT_FLOAT_EQ(largest, 1.f) << "nothing plays behind the advertisement";
    Tap("AdWindow/CloseButton");
    for (int frame = 0; frame < 20; ++frame) {
        game.StepFrames(1);
        largest = std::max(largest, rowObject->transform().localScale.x);
    }
    EXPECT_GT(largest, 1.01f) << "the row swells once the advertisement has gone";
    game.Step(0.5f);
    EXPECT_FLOAT_EQ(rowObject->transform().localScale.x, 1.f) << "and settles";
}

} // namespace menu_panels_tests

namespace menu_panels_tests {

TEST_F(MenuPanelsTest, TheBoostersTabIsMarkedWhileABoosterUpgradeIsAffordable) {
    // Sections take their lock when the bar opens: reach the boosters' level and rank, then open it again.
    Data().currentLevelCounter = 3;
    Data().currentRankIndex = 2;
    auto* currency = Service<MyServices::CurrencyService>();
    currency->SetCurrencyAmount(MyServices::CurrencyID::Cash, 0.f);
    auto* screens = Service<MyServices::ScreensService>();
    screens->CloseAll();
    game.StepFrames(2);
    screens->Open(UI::ScreenType::MenuControlsScreen);
    game.Step(0.5f);
    const std::string mark = "UIRoot/Controls/MenuControlsScreen/BoostersButton/Notification";
    EXPECT_FALSE(Shown(mark)) << "nothing is affordable with no cash";
    currency->AddCurrency(MyServices::CurrencyID::Cash, 100000.f);
    Tap("UIRoot/Controls/MenuControlsScreen/BoostersButton");
    EXPECT_TRUE(Shown(mark));
    EXPECT_FALSE(Shown("UIRoot/Controls/MenuControlsScreen/OperationButton/Notification"))
        << "the operation tab has no mark";
}

TEST_F(MenuPanelsTest, ATitleBarShowsTheLiveCashOnlyOnceAskedTo) {
    engine::GameObject* window = game.Engine().Find("Windows");
    ASSERT_NE(window, nullptr);
    UI::TopBalancePanel* manual = nullptr;
    UI::TopBalancePanel* live = nullptr;
    game.Engine().Construct([&] {
        manual = UI::TopBalancePanel::Build(window->transform(), "Manual", "ManualBar");
        live = UI::TopBalancePanel::Build(window->transform(), "Live", "LiveBar");
    });
    manual->moneyText->text = "layout";
    manual->Init(true);
    live->Init(false);
    Service<MyServices::CurrencyService>()->AddCurrency(MyServices::CurrencyID::Cash, 42.f);
    EXPECT_EQ(live->moneyText->text, "42");
    EXPECT_EQ(manual->moneyText->text, "layout");
    EXPECT_EQ(live->titleText->text, "Live");
    ASSERT_NE(live->BackButton(), nullptr);
    // Gone, its text is no longer written to.
    game.Engine().Destroy(&live->gameObject());
    game.StepFrames(1);
    Service<MyServices::CurrencyService>()->AddCurrency(MyServices::CurrencyID::Cash, 1.f);
    EXPECT_EQ(manual->moneyText->text, "layout");
}

TEST_F(MenuPanelsTest, ARotatingObjectTurnsAboutItsOwnAxisOnlyWhileActive) {
    engine::GameObject* spinner = game.Engine().CreateGameObject("Spinner");
    spinner->transform().SetLocalEulerAngles(engine::Vec3(90.f, 0.f, 0.f));
    auto* rotating = spinner->AddComponent<UI::RotatingObject>();
    rotating->speed = 90.f;
    rotating->axis = engine::Vec3(0.f, 0.f, 1.f);
    const engine::Vec3 before = spinner->transform().Up();
    game.Step(1.f);
    // A quarter turn about its own forward axis, which the tilt points straight down.
    const engine::Vec3 after = spinner->transform().Up();
    EXPECT_NEAR(glm::dot(before, after), 0.f, 0.05f);
    EXPECT_NEAR(glm::dot(spinner->transform().Forward(), engine::Vec3(0.f, -1.f, 0.f)), 1.f, 1e-3f);
    spinner->SetActive(false);
    const engine::Quat held = spinner->transform().localRotation;
    game.Step(0.5f);
    EXPECT_EQ(spinner->transform().localRotation, held);
}

} // namespace menu_panels_tests

namespace menu_panels_tests {

TEST(MenuPlayersTable, TheLocalPlayerTakesItsPlaceAmongTheBotNames) {
    testing_support::GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
    const std::vector<std::string> bots = Service<MyServices::StaticDataService>()->GetNickNames(5);
    ASSERT_EQ(bots.size(), 5u);
    const auto users = UI::UserGenerator::GenerateListOfUserData(5, 3);
    ASSERT_EQ(users.size(), 5u);
    const std::vector<std::string> expected = {bots[0], bots[1], "You", bots[3], bots[4]};
    for (std::size_t i = 0; i < users.size(); ++i) {
        EXPECT_EQ(users[i].userName, expected[i]) << "place " << i + 1;
        EXPECT_EQ(users[i].isLocalUser, i == 2);
        EXPECT_TRUE(users[i].flagSprite.empty());
    }
    EXPECT_TRUE(UI::UserGenerator::GenerateListOfUserData(0, 1).empty());
    const auto& config = *Service<MyServices::StaticDataService>()->GetMainGameConfig();
    EXPECT_EQ(UI::UserGenerator::UserFlag(), config.localPlayerFlag);
    const std::string flag = UI::UserGenerator::GenerateRandomFlag();
    EXPECT_NE(std::find(config.allFlags.begin(), config.allFlags.end(), flag), config.allFlags.end());
    // More places than names drawn: stand-ins, never a hole.
    const auto many = UI::UserGenerator::GenerateListOfUserData(5000, 1);
    EXPECT_EQ(many.front().userName, "You");
    EXPECT_FALSE(many.back().userName.empty());
}

} // namespace menu_panels_tests

namespace menu_panels_tests {

TEST_F(MenuPanelsTest, TheDailyRewardsAndTheOpenSettingsFitTheScreenUprightAndInLandscape) {
    Tap(std::string(kSettings) + "/OpenButton");
    Tap(kDailyButton);
    game.Step(0.6f);
    ASSERT_TRUE(Shown(std::string(kDaily) + "/ClaimButton"));
    for (const engine::Vec2& size : testing_support::kCommonScreenSizes) {
        testing_support::ResizeScreen(game, size);
        game.StepFrames(2);
        const std::vector<std::string> outside =
            testing_support::ShownOutsideScreen(game.Engine().Find("UIRoot")->transform(), size);
        EXPECT_TRUE(outside.empty()) << size.x << "x" << size.y << ": " << testing::PrintToString(outside);
    }
}

} // namespace menu_panels_tests

namespace menu_panels_tests {

TEST_F(MenuPanelsTest, TheDailyPopupGrowsAfterHalfItsShowAndShrinksBeforeItFades) {
    const float show = Service<MyServices::StaticDataService>()->GetMainGameConfig()->screenShowDuration;
    ASSERT_GT(show, 0.1f);
    Tap(kDailyButton);
    engine::GameObject* panel = ObjectAt(game.Engine(), kDaily);
    ASSERT_NE(panel, nullptr);
    auto scale = [&] { return panel->transform().localScale.x; };
    game.Step(show * 0.5f - 3.f / 60.f - 0.05f);
    EXPECT_NEAR(scale(), 0.f, 1e-3f) << "the panel waits for half the show";
    game.Step(show);
    EXPECT_NEAR(scale(), 1.f, 1e-3f);

    engine::GameObject* window = ObjectAt(game.Engine(), "UIRoot/Popups/DailyRewardScreen");
    auto* group = window->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    Tap(std::string(kDaily) + "/CloseButton");
    game.Step(show * 0.25f);
    EXPECT_LT(scale(), 1.f) << "closing shrinks the panel first";
    EXPECT_FLOAT_EQ(group->alpha, 1.f) << "before the fade";
    ASSERT_TRUE(game.StepUntil([this] { return !Shown(kDaily); }, 5.f));
}

} // namespace menu_panels_tests
