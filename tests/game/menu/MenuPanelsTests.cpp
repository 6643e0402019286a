/*
 * Checks the menu's panels from the player's side: a test taps a widget or changes a service, lets
 * game time pass where an animation needs it, then compares texts, sprites, scales and visibility
 * with the services and the configuration. The fixture tests begin in a booted menu, while the
 * plain ones boot their own harness or work on the sprite registry alone. That registry and the
 * service container are reached globally, so what a test puts there is visible beyond its own
 * local variables.
 */
#include "MenuPanelsFixture.h"

namespace menu_panels_tests {

// The steps build on each other: sound goes off and on again, music goes off, then sound goes off
// once more, so both kinds are muted when the game restarts.
TEST_F(MenuPanelsTest, TheSoundAndMusicSwitchesMuteTheirKindAndSurviveARestart) {
    const std::string panel = std::string(kSettings) + "/Panel";
    const std::string sound = panel + "/SoundButton";
    const std::string music = panel + "/MusicButton";
    EXPECT_FALSE(Automation::IsReachable(game.Engine(), sound)) << "the panel starts shut";
    Tap(std::string(kSettings) + "/OpenButton");
    // The switches become reachable only after the panel has had time to open; the same wait
    // follows the tap that shuts it.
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
    // Mutes sound a second time, because the checks after the restart expect both switches to be
    // off.
    Tap(sound);

    Tap(std::string(kSettings) + "/OpenButton");
    game.Step(0.4f);
    EXPECT_FALSE(Automation::IsReachable(game.Engine(), sound)) << "shut again, the switches take no touches";

    // The choice reaches the save with the next pause, and the next launch shows it.
    game.Engine().SendApplicationPause(true);
    game.Restart();
    BootToMenu();
    // The pointers taken before the restart belong to the earlier session, so the service here and
    // the menu manager below are looked up afresh.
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

// Runs as one sequence on one save: the starting zeros, added currency, a purchase, then
// experience. Each expected value depends on the steps before it.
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
    // Takes the first upgrade of the current pack, whose enum name is also the name of its row in
    // the scene. The purchase works only while its cost stays within the 1000 cash added above.
    const auto type = upgrades->CurrentUpgradesPackConfig()->upgradeConfigs.front().upgradeType;
    const float cost = upgrades->GetValue(type, MyServices::UpgradeValueType::Cost, 0);
    Tap(std::string("UIRoot/Windows/MenuOperationScreen/Upgrades/") + engine::json::EnumName(type) +
        "/BuyButton");
    // The expected balance drops the fraction of the cost: a cost of 12.7 would count as 12 and
    // leave 988.
    EXPECT_EQ(Text(kCash),
              Helpers::TextHelper::FormatCurrency(1000.f - std::trunc(cost), MyServices::CurrencyID::Cash));

    // Experience fills the bar; enough of it raises the rank the panel shows.
    const auto& required =
        PanelsService<MyServices::StaticDataService>()->GetMainGameConfig()->ranksPackConfig.requiredXp;
    engine::GameObject* fill = ObjectAt(game.Engine(), std::string(kRank) + "/XpBar/Fill");
    ASSERT_NE(fill, nullptr);
    // Half of the first rank's requirement, so the bar should stand at 0.5.
    Helpers::CalculationHelper::ClaimXp(static_cast<float>(required[0]) * 0.5f);
    EXPECT_NEAR(fill->GetComponent<engine::ui::Image>()->FillAmount(), 0.5f, 1e-3f);
    // The first term completes rank 1 and the second carries over into rank 2. With requirements
    // of 100 and 200, the first claim gives 50 and this one 50 + 50; the 50 left after the rank-up
    // is 50 / 200 = 0.25 of the new bar.
    Helpers::CalculationHelper::ClaimXp(static_cast<float>(required[0]) * 0.5f +
                                        static_cast<float>(required[1]) * 0.25f);
    EXPECT_EQ(Text(std::string(kRank) + "/TitleText"), "Rank 2");
    EXPECT_EQ(Text(std::string(kRank) + "/Badge/LevelText"), "2");
    EXPECT_NEAR(fill->GetComponent<engine::ui::Image>()->FillAmount(), 0.25f, 1e-3f);
    // The icon list counts from zero, so rank 2 uses entry 1.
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
    // The size test must come first: for a key shorter than the ending, the unsigned subtraction
    // would wrap and compare would throw out_of_range.
    const auto endsWith = [&](std::string_view end) {
        return key.size() >= end.size() && key.compare(key.size() - end.size(), end.size(), end) == 0;
    };
    // Matching is case-sensitive, hence both spellings of some endings. A key such as "rankIcons"
    // matches through "Icons".
    for (std::string_view end : {"Sprite", "sprite", "Icon", "icon", "Icons", "Flag", "Flags", "Bg", "Style"})
        if (endsWith(end))
            return true;
    // These parts count anywhere in the key, not just at its end, so "ButtonOnLarge" would match
    // too.
    for (std::string_view part : {"SettingOn", "SettingOff", "ButtonOn", "ButtonOff"})
        if (key.find(part) != std::string::npos)
            return true;
    return false;
}

// Walks the JSON depth first and appends a pair of place and picture name for each non-empty
// string whose key names a picture. Places start with a dot because the root's place is empty: the
// second rank icon is recorded as ".ranksPackConfig.rankIcons[1]". Numbers, booleans and nulls are
// passed over.
void CollectPictures(const rapidjson::Value& value, const std::string& key, const std::string& at,
                     std::vector<std::pair<std::string, std::string>>& found) {
    if (value.IsObject()) {
        for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member)
            CollectPictures(member->value, member->name.GetString(), at + "." + member->name.GetString(),
                            found);
    } else if (value.IsArray()) {
        // Elements have no key of their own, so they inherit the array's; that is how the strings
        // inside "rankIcons" are recognised as pictures.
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
    // Guards against an empty success: if the walk found nothing, the list of missing pictures
    // would be empty too and the test would pass.
    EXPECT_GT(pictures.size(), 60u) << "the walk finds the configuration's pictures";
    auto& registry = engine::ui::SpriteRegistry::Shared();
    // Gathers all the missing names before failing, so one run reports each of them with its place
    // in the configuration.
    std::vector<std::string> missing;
    for (const auto& [at, name] : pictures)
        if (!registry.Has(name))
            missing.push_back(at + " = " + name);
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
}

// Feeds faulty sheets straight to the loader without booting a game. Each must report a problem
// containing the expected text and leave "t/a" unregistered; a valid sheet at the end shows that
// the loader does accept good input.
TEST(MenuPictures, ABrokenSpriteEntryIsRefusedNamingItsPlaceAndRegistersNothing) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // The expected texts are searched for as substrings, so some give the full message and others
    // just the place. In the case that repeats a name, the first entry is valid by itself, yet it
    // must not be registered either: one bad entry rejects the whole sheet.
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
        // Looks in the shared registry, so the check relies on nothing else in the process
        // registering "t/a".
        EXPECT_FALSE(engine::ui::SpriteRegistry::Shared().Has("t/a")) << c.text;
    }
    // Uses a different name from the faulty sheets, so finding it proves that this load registered
    // it.
    EXPECT_TRUE(UI::SpriteSheet::LoadText(R"({"sprites":[{"name":"t/b","shape":"RoundedRect","radius":9}]})")
                    .empty());
    const engine::ui::Sprite* made = engine::ui::SpriteRegistry::Shared().Find("t/b");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->shape, engine::ui::SpriteShape::RoundedRect);
    EXPECT_FLOAT_EQ(made->radius, 9.f);
}

} // namespace menu_panels_tests

namespace menu_panels_tests {

// A rewarded row pays under the advertisement and shows it once the window has gone.
TEST_F(MenuPanelsTest, ARewardedUpgradeShowsItselfOnlyOnceTheAdvertisementHasClosed) {
    auto* upgrades = Service<MyServices::UpgradesService>();
    // With no cash the row cannot be bought outright, which leaves the advertisement as the way to
    // get the upgrade.
    Service<MyServices::CurrencyService>()->SetCurrencyAmount(MyServices::CurrencyID::Cash, 0.f);
    const auto type = upgrades->CurrentUpgradesPackConfig()->upgradeConfigs.front().upgradeType;
    const std::string row =
        std::string("UIRoot/Windows/MenuOperationScreen/Upgrades/") + engine::json::EnumName(type);
    const int level = upgrades->GetUpgradeData(type).upgradeLevel;
    // Taps again on each attempt until the window appears, for up to 60 seconds. The window is
    // looked for first, so no further tap is sent once it is open.
    ASSERT_TRUE(game.StepUntil(
        [&] {
            if (game.Engine().Find("AdWindow"))
                return true;
            Automation::TapWidget(game.Engine(), *driver, row + "/BuyButton");
            return false;
        },
        60.f));
    // The reward has to be earned before the window is closed further down; the level check relies
    // on it.
    ASSERT_TRUE(game.StepUntil(
        [this] { return Automation::WidgetText(game.Engine(), "AdWindow/Countdown") == "Reward earned"; },
        60.f));
    engine::GameObject* rowObject = ObjectAt(game.Engine(), row);
    ASSERT_NE(rowObject, nullptr);
    // The swell is temporary, so the largest scale over the frames is kept; reading the scale once
    // at the end could miss the peak.
    float largest = 0.f;
    for (int frame = 0; frame < 20; ++frame) {
        game.StepFrames(1);
        largest = std::max(largest, rowObject->transform().localScale.x);
    }
    EXPECT_EQ(upgrades->GetUpgradeData(type).upgradeLevel, level + 1) << "paid with the reward";
    // The level has already risen at this point, so a scale that never left 1 shows that the
    // animation is being held back, not that the purchase is still pending.
    EXPECT_FLOAT_EQ(largest, 1.f) << "nothing plays behind the advertisement";
    Tap("AdWindow/CloseButton");
    // The maximum carries on from exactly 1, so a value above 1.01 afterwards must come from these
    // frames.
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
    // Level and rank are written straight into the live data, so the bar learns of them only when
    // it is opened again below.
    Data().currentRankIndex = 2;
    auto* currency = Service<MyServices::CurrencyService>();
    currency->SetCurrencyAmount(MyServices::CurrencyID::Cash, 0.f);
    auto* screens = Service<MyServices::ScreensService>();
    screens->CloseAll();
    // Lets the closing take effect before the same screen is opened again.
    game.StepFrames(2);
    screens->Open(UI::ScreenType::MenuControlsScreen);
    game.Step(0.5f);
    const std::string mark = "UIRoot/Controls/MenuControlsScreen/BoostersButton/Notification";
    EXPECT_FALSE(Shown(mark)) << "nothing is affordable with no cash";
    // Has to cover at least one booster upgrade at the configured prices, or the mark would not
    // appear.
    currency->AddCurrency(MyServices::CurrencyID::Cash, 100000.f);
    Tap("UIRoot/Controls/MenuControlsScreen/BoostersButton");
    EXPECT_TRUE(Shown(mark));
    EXPECT_FALSE(Shown("UIRoot/Controls/MenuControlsScreen/OperationButton/Notification"))
        << "the operation tab has no mark";
}

// Builds two bars that differ in the flag given to Init: true leaves the text as laid out, false
// ties it to the cash balance. One currency change then tells them apart.
TEST_F(MenuPanelsTest, ATitleBarShowsTheLiveCashOnlyOnceAskedTo) {
    engine::GameObject* window = game.Engine().Find("Windows");
    ASSERT_NE(window, nullptr);
    UI::TopBalancePanel* manual = nullptr;
    UI::TopBalancePanel* live = nullptr;
    game.Engine().Construct([&] {
        manual = UI::TopBalancePanel::Build(window->transform(), "Manual", "ManualBar");
        live = UI::TopBalancePanel::Build(window->transform(), "Live", "LiveBar");
    });
    // A marker text that no balance could produce, so any write to this bar would show.
    manual->moneyText->text = "layout";
    manual->Init(true);
    live->Init(false);
    Service<MyServices::CurrencyService>()->AddCurrency(MyServices::CurrencyID::Cash, 42.f);
    // The menu starts with no cash, so the balance equals the 42 just added.
    EXPECT_EQ(live->moneyText->text, "42");
    EXPECT_EQ(manual->moneyText->text, "layout");
    EXPECT_EQ(live->titleText->text, "Live");
    ASSERT_NE(live->BackButton(), nullptr);
    // Gone, its text is no longer written to.
    game.Engine().Destroy(&live->gameObject());
    // A frame passes so that the destruction is complete before the balance changes again. A bar
    // still listening would then write to a text that no longer exists.
    game.StepFrames(1);
    Service<MyServices::CurrencyService>()->AddCurrency(MyServices::CurrencyID::Cash, 1.f);
    EXPECT_EQ(manual->moneyText->text, "layout");
}

// The object is tilted first so that its own forward axis differs from the world's; otherwise
// turning about either would look the same.
TEST_F(MenuPanelsTest, ARotatingObjectTurnsAboutItsOwnAxisOnlyWhileActive) {
    engine::GameObject* spinner = game.Engine().CreateGameObject("Spinner");
    spinner->transform().SetLocalEulerAngles(engine::Vec3(90.f, 0.f, 0.f));
    auto* rotating = spinner->AddComponent<UI::RotatingObject>();
    // Degrees per second: 90 over the one-second step below makes a quarter turn.
    rotating->speed = 90.f;
    rotating->axis = engine::Vec3(0.f, 0.f, 1.f);
    const engine::Vec3 before = spinner->transform().Up();
    game.Step(1.f);
    // A quarter turn about its own forward axis, which the tilt points straight down.
    const engine::Vec3 after = spinner->transform().Up();
    // Perpendicular directions have a dot product of 0. The tolerance of 0.05 allows about three
    // degrees, since whole frames need not add up to exactly one second.
    EXPECT_NEAR(glm::dot(before, after), 0.f, 0.05f);
    // A turn about the object's own forward axis leaves that axis in place. A quarter turn about
    // the world's Z axis would have swung it sideways and brought this product to 0.
    EXPECT_NEAR(glm::dot(spinner->transform().Forward(), engine::Vec3(0.f, -1.f, 0.f)), 1.f, 1e-3f);
    spinner->SetActive(false);
    const engine::Quat held = spinner->transform().localRotation;
    game.Step(0.5f);
    // Exact equality is meant here: an inactive object's rotation must not be written at all, so
    // no rounding can creep in.
    EXPECT_EQ(spinner->transform().localRotation, held);
}

} // namespace menu_panels_tests

namespace menu_panels_tests {

// Compares the generated table with names fetched separately, so it relies on the service
// returning the same names in the same order on each call.
TEST(MenuPlayersTable, TheLocalPlayerTakesItsPlaceAmongTheBotNames) {
    testing_support::GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
    const std::vector<std::string> bots = Service<MyServices::StaticDataService>()->GetNickNames(5);
    ASSERT_EQ(bots.size(), 5u);
    // The second argument is the player's place counted from 1, so place 3 is index 2.
    const auto users = UI::UserGenerator::GenerateListOfUserData(5, 3);
    ASSERT_EQ(users.size(), 5u);
    // The player replaces the bot at that place and does not push the others down: bots[2] is
    // absent and bots[3] keeps its position.
    const std::vector<std::string> expected = {bots[0], bots[1], "You", bots[3], bots[4]};
    for (std::size_t i = 0; i < users.size(); ++i) {
        EXPECT_EQ(users[i].userName, expected[i]) << "place " << i + 1;
        EXPECT_EQ(users[i].isLocalUser, i == 2);
        EXPECT_TRUE(users[i].flagSprite.empty());
    }
    // Zero places give an empty list even though a place for the player is passed.
    EXPECT_TRUE(UI::UserGenerator::GenerateListOfUserData(0, 1).empty());
    const auto& config = *Service<MyServices::StaticDataService>()->GetMainGameConfig();
    EXPECT_EQ(UI::UserGenerator::UserFlag(), config.localPlayerFlag);
    // The flag is picked at random, so the test can only ask that it be one of the configured
    // ones.
    const std::string flag = UI::UserGenerator::GenerateRandomFlag();
    EXPECT_NE(std::find(config.allFlags.begin(), config.allFlags.end(), flag), config.allFlags.end());
    // More places than names drawn: stand-ins, never a hole.
    const auto many = UI::UserGenerator::GenerateListOfUserData(5000, 1);
    // With place 1 the player is the first entry, however long the list; the last entry checks the
    // far end, beyond the drawn names.
    EXPECT_EQ(many.front().userName, "You");
    EXPECT_FALSE(many.back().userName.empty());
}

} // namespace menu_panels_tests
