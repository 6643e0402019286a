/*
 * Plays levels through to a win, a loss and a revive, and checks what each does to the level
 * counter and the currencies. Amounts are read in two places: the live services and the text of
 * the save. When a level ends, the rewards go into the saved copy at once, while the live amounts
 * stay as they were; after a win the win screen pays them later. The tests therefore note the live
 * values after the level starts and compare both places with them afterwards.
 */
#include "AircraftLevelFixture.h"

#include "Data/DataHolder.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftHp.h"
#include "GameplayCore/Ammo/BaseAmmo.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/MenuState.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Screens/ScreensService.h"
#include "UI/Screens/Aircraft/AircraftScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/Enum.h"
#include "engine/json/Reader.h"
#include "engine/ui/UIAutomation.h"

#include <optional>

using namespace aircraft_test;
using GameplayCore::AircraftType;

namespace {

// Gives nothing both when there is no save and when its text cannot be read, so callers must
// assert on the result before using it. The text is tested first because parsing dereferences it.
std::optional<Data::DataHolder> ReadSaved(const std::optional<std::string>& text) {
    Data::DataHolder saved;
    if (!text || !engine::json::FromJson(*text, saved, engine::json::ReadMode::Lenient).Ok())
        return std::nullopt;
    return saved;
}

// A currency with no entry in the save counts as 0.
float SavedAmount(const Data::DataHolder& data, MyServices::CurrencyID id) {
    const auto* entity = data.currencyData.GetCurrencyEntity(id);
    return entity ? entity->amount : 0.f;
}

// Matches the whole message, so rewording that log line would make this count 0. It sees only what
// the given capture recorded.
int LevelsLost(const engine::LogCapture& log) {
    int n = 0;
    for (const auto& entry : log.Entries())
        n += entry.message == "Level lost" ? 1 : 0;
    return n;
}

// The live amount from the running service, as against SavedAmount, which reads a parsed save. The
// service must be registered before this is called.
float Amount(MyServices::CurrencyID id) {
    return Infrastructure::AllServices::Container().Single<MyServices::CurrencyService>()->GetCurrencyAmount(
        id);
}

// Adds the aircraft type as a parameter, so the same test runs once for each type listed below.
class AircraftStrikeTest : public AircraftLevelTest, public ::testing::WithParamInterface<AircraftType> {};

TEST_P(AircraftStrikeTest,
       StrikingEveryTargetWinsAndSavesTheRewardedCopyWhileTheLiveDataWaitsForTheWinScreen) {
    StartLevel(GetParam());
    // Starting values are taken once the level runs, and later checks are relative to them.
    const int counter = Data().currentLevelCounter;
    const float cash = Amount(MyServices::CurrencyID::Cash);
    const float gems = Amount(MyServices::CurrencyID::Gem);

    ASSERT_TRUE(StrikeUntilLevelEnds(120.f)) << "the level is still running";
    game.StepFrames(5);
    auto* screens = Infrastructure::AllServices::Container().Single<MyServices::ScreensService>();
    // A loss ends the level too, so it is this window that tells the two apart.
    EXPECT_NE(screens->GetWindow(UI::ScreenType::PreWinScreen), nullptr) << "a win, not a loss";
    // The counter moves on in the live data at once, unlike the currencies.
    EXPECT_EQ(Data().currentLevelCounter, counter + 1);
    EXPECT_FLOAT_EQ(Amount(MyServices::CurrencyID::Cash), cash) << "the live cash waits for the win screen";
    EXPECT_FLOAT_EQ(Amount(MyServices::CurrencyID::Gem), gems);

    const auto rewards = Level()->LevelRewards();
    ASSERT_TRUE(rewards.has_value());
    // With a reward of 0 the live and saved cash would be equal, and the comparisons below would
    // show nothing.
    EXPECT_GT(rewards->enemiesCashAmount, 0);
    auto saved = ReadSaved(game.ReadSave());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->currentLevelCounter, counter + 1);
    // With 100 live cash and a reward of 40, the live amount still reads 100 here and the save
    // already reads 140.
    EXPECT_FLOAT_EQ(SavedAmount(*saved, MyServices::CurrencyID::Cash), cash + rewards->enemiesCashAmount);
    EXPECT_FLOAT_EQ(SavedAmount(*saved, MyServices::CurrencyID::Gem), gems + rewards->gemsAmount);

    // Through the end screens and back to the menu, where the win screen has paid the live data.
    for (const char* button :
         {"UIRoot/Windows/PreWinScreen/ContinueButton", "UIRoot/Windows/WinScreen/NoThanksButton"}) {
        // The second screen comes up only after the first is dismissed, so each button is waited
        // for before it is tapped.
        ASSERT_TRUE(
            game.StepUntil([&] { return engine::ui::Automation::IsReachable(game.Engine(), button); }, 15.f))
            << button;
        game.Step(0.3f);
        ASSERT_TRUE(engine::ui::Automation::TapWidget(game.Engine(), *driver, button));
        // The tap is only scripted until frames run.
        game.StepFrames(3);
    }
    ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(20.f));
    game.Step(1.f);
    // The live cash has caught up with the saved amount: the reward was added once, not twice.
    EXPECT_FLOAT_EQ(Amount(MyServices::CurrencyID::Cash), cash + rewards->enemiesCashAmount);
}

// Names each run after its aircraft instead of an index, so a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(EachAircraft, AircraftStrikeTest,
                         ::testing::Values(AircraftType::DropDrone, AircraftType::Bayraktar,
                                           AircraftType::Apache),
                         [](const auto& info) { return engine::json::EnumName(info.param); });

// Kept apart from the parameterised fixture, as each test here picks its own aircraft in
// StartLevel.
class AircraftLossTest : public AircraftLevelTest {};

TEST_F(AircraftLossTest, BeingShotDownLosesTheLevelAndSavesTheRewardsWithTheCounterUnchanged) {
    StartLevel(AircraftType::DropDrone);
    const int counter = Data().currentLevelCounter;
    const float cash = Amount(MyServices::CurrencyID::Cash);
    // One target down first, so the loss has something to pay.
    ASSERT_TRUE(AimAt(engine::Vec3(-20.f, 0.f, 10.f)));
    ASSERT_TRUE(PressFire());
    auto* counterOfTargets = Level()->DestroyableObjectsCounter();
    // The shot needs time to reach its target, so the test waits for the count to rise before the
    // aircraft is shot down.
    ASSERT_TRUE(game.StepUntil([&] { return counterOfTargets->DestroyedEnemiesCount() > 0; }, 8.f));

    // Starts just before the death, so only messages from here on are counted.
    engine::LogCapture log;
    ShootDown();
    EXPECT_FALSE(Aircraft()->IsAlive());
    EXPECT_FALSE(Level()->IsLevel());
    // Exactly one: a single death must not report the loss twice.
    EXPECT_EQ(LevelsLost(log), 1);
    EXPECT_EQ(Data().currentLevelCounter, counter);
    EXPECT_FLOAT_EQ(Amount(MyServices::CurrencyID::Cash), cash);
    const auto rewards = Level()->LevelRewards();
    ASSERT_TRUE(rewards.has_value());
    EXPECT_GT(rewards->enemiesCashAmount, 0);
    auto saved = ReadSaved(game.ReadSave());
    ASSERT_TRUE(saved.has_value());
    // Unlike a win, a loss saves the rewards but leaves the counter, so the same level comes up
    // again.
    EXPECT_EQ(saved->currentLevelCounter, counter);
    EXPECT_FLOAT_EQ(SavedAmount(*saved, MyServices::CurrencyID::Cash), cash + rewards->enemiesCashAmount);
}

TEST_F(AircraftLossTest, ARevivedAircraftFliesFiresAndCanBeShotDownAgain) {
    StartLevel(AircraftType::Bayraktar);
    // A Ref turns false once its object is destroyed, which lets the test see the screen go
    // without touching a dead pointer.
    engine::Ref<UI::AircraftScreen> firstScreen(Aircraft()->AircraftScreen());
    // Stays open across both deaths, so the count at the end is a total.
    engine::LogCapture log;
    ShootDown();
    EXPECT_EQ(LevelsLost(log), 1);
    ASSERT_FALSE(Level()->IsLevel());
    game.Step(1.f);
    EXPECT_FALSE(firstScreen) << "the level end closes the cockpit";

    // What the lose screen does once the revive advertisement has paid out.
    Level()->Revive();
    game.StepFrames(3);
    // Fetched after the revive rather than kept from before it, so nothing here depends on the old
    // aircraft surviving.
    auto* aircraft = Aircraft();
    EXPECT_TRUE(Level()->IsLevel());
    EXPECT_TRUE(aircraft->IsAlive());
    auto* hp = aircraft->FindModule<GameplayCore::AircraftHp>();
    EXPECT_FLOAT_EQ(hp->HpProgress(), 1.f);
    ASSERT_NE(aircraft->AircraftScreen(), nullptr);
    EXPECT_NE(aircraft->AircraftScreen(), firstScreen.Get());
    // The weapon may not be ready straight after the revive, and PressFire below needs it to be.
    ASSERT_TRUE(game.StepUntil([this] { return FireReady(); }, 3.f));

    // The new screen's button fires, and the aircraft still moves.
    const engine::Vec3 before = CameraPoint();
    Drag({300.f, 0.f}, 30);
    EXPECT_GT(glm::length(CameraPoint() - before), 1.f);
    ASSERT_TRUE(PressFire());
    EXPECT_FALSE(FireReady()) << "reloading after the shot";
    game.StepFrames(3);
    // One press gives one shot, still in the air three frames later.
    EXPECT_EQ(game.Engine().FindObjectsOfType<GameplayCore::BaseAmmo>().size(), 1u);

    // Mortal again: damage lands, and a second death loses the level a second time.
    aircraft->TakeDamage(10.f);
    // A small hit first: it shows that damage counts again before the final blow.
    EXPECT_LT(hp->HpProgress(), 1.f);
    ShootDown();
    EXPECT_FALSE(aircraft->IsAlive());
    EXPECT_FALSE(Level()->IsLevel());
    EXPECT_EQ(LevelsLost(log), 2) << "the second death loses the level again";
}

} // namespace
