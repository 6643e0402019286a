/*
 * Plays the menu's base view by touch and checks widgets, unit models, balances and the save
 * against each other. The fixture boots into the menu, sets the rank at which the radar can be
 * built and reopens the controls bar; Tap, Hold and EnterBase then act as the player while the
 * getters read the live services. A unit goes from blueprint, through payment in gems or by
 * advertisement, to a built unit that produces experience to collect. Steps run on the engine's
 * clock, so a test has to allow time for glides, windows and once-a-second refreshes before it
 * checks them.
 */
#include "GameHarness.h"
#include "PlayerGestures.h"
#include "ScreenFit.h"

#include "Configs/BaseUnitsPackConfig.h"
#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Base/BaseUnit.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/MenuState.h"
#include "Menu/MenuManager.h"
#include "MyServices/Base/BaseUnitsService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "UI/Screens/Base/BaseUnitPurchaseScreen.h"
#include "engine/ads/AdService.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAutomation.h"
#include "engine/ui/UIDebug.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using Infrastructure::AllServices;
using MyServices::CurrencyID;
using UI::ScreenType;
namespace Automation = engine::ui::Automation;
using GameplayCore::BaseUnitType;

namespace {

// Paths are chains of object names, so renaming an object along one breaks the tests that use it.
// The radar's button hangs under the unit in the scene, not under UIRoot. The two window paths end
// in a slash so that a child's name can be appended.
constexpr const char* kBaseButton = "UIRoot/Controls/MenuControlsScreen/BaseButton";
constexpr const char* kOperationButton = "UIRoot/Controls/MenuControlsScreen/OperationButton";
constexpr const char* kRadarButton = "Radar/UnitCanvas/OpenButton";
constexpr const char* kPurchase = "UIRoot/Windows/BaseUnitPurchaseScreen/Panel/";
constexpr const char* kActive = "UIRoot/Windows/BaseUnitActiveScreen/Panel/";

template <class T> T* Service() {
    return AllServices::Container().Single<T>();
}

class BaseTest : public ::testing::Test {
protected:
    // A failed ASSERT only returns from the function it stands in. The wrapper passes a failure
    // inside Start on to SetUp, so the test body does not run on a half-started game.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start()); }

    // The base opens at rank 2 and the radar can be built from rank 3; the section takes its lock when
    // the bar opens, so the rank is set before the bar of the next start.
    void Start(bool setRank = true) {
        ASSERT_NO_FATAL_FAILURE(testing_support::BootIntoMenu(game, driver, kOperationButton,
                                                              engine::ScriptedInput::Pointer::Touch));
        if (setRank) {
            // The index counts from zero: 2 is what the screens call rank 3.
            Data().currentRankIndex = 2;
            auto* screens = Service<MyServices::ScreensService>();
            screens->CloseAll();
            // Frames run between closing and opening so that the close has been processed before
            // the bar opens with the new rank.
            game.StepFrames(2);
            screens->Open(ScreenType::MenuControlsScreen);
        }
        game.Step(0.5f);
    }
    void Tap(const std::string& path) { testing_support::TapReachable(game, *driver, path); }
    void EnterBase() {
        Tap(kBaseButton);
        // The camera glides down to the base.
        game.Step(2.5f);
    }
    // Holds the widget down until `done` or `seconds` pass, then lets go.
    void Hold(const std::string& path, const std::function<bool()>& done, float seconds) {
        const auto point = Automation::WidgetScreenPoint(game.Engine(), path);
        ASSERT_TRUE(point.has_value()) << path;
        driver->Press(*point);
        game.StepUntil(done, seconds);
        driver->Release();
        game.StepFrames(2);
    }
    // Takes the groups around the widget into account, not just its own alpha. A missing widget
    // gives -1, which cannot pass for a real opacity.
    float Opacity(const std::string& path) {
        engine::GameObject* object = engine::ui::FindWidget(game.Engine(), path);
        EXPECT_NE(object, nullptr) << path;
        return object ? engine::ui::EffectiveGroupState(*object).alpha : -1.f;
    }
    bool Shown(const std::string& path) { return testing_support::WidgetShown(game, path); }
    // A widget without text gives an empty string, so a comparison fails with a readable message.
    std::string Text(const std::string& path) {
        return Automation::WidgetText(game.Engine(), path).value_or("");
    }
    // This is the live data, not a copy: what a test writes here the game sees at once. It is
    // looked up on each call, which keeps it right after a restart.
    Data::DataHolder& Data() { return *Service<MyServices::StaticDataService>()->GetDataHolder(); }
    Data::BaseUnitData& Radar() { return *Data().baseUnitsPackData.GetBaseUnitData(BaseUnitType::Radar); }
    const Configs::BaseUnitConfig& RadarConfig() {
        return *Service<MyServices::StaticDataService>()
                    ->GetMainGameConfig()
                    ->baseUnitsPackConfig.GetUnitConfig(BaseUnitType::Radar);
    }
    float Gems() { return Service<MyServices::CurrencyService>()->GetCurrencyAmount(CurrencyID::Gem); }
    void SetGems(float gems) {
        Service<MyServices::CurrencyService>()->SetCurrencyAmount(CurrencyID::Gem, gems);
    }
    GameplayCore::BaseUnit* Unit(BaseUnitType type) {
        auto* menu = game.Engine().FindObjectOfType<Menu::MenuManager>();
        return menu ? menu->GetBaseUnit(type) : nullptr;
    }
    // Every part of the model shows its colours up to its top: the fill has reached the end of its range.
    bool ModelComplete(GameplayCore::BaseUnit& unit) {
        return std::abs(unit.CurrentFill() - unit.fillEffectBounds.y) < 1e-3f;
    }
    bool Open(ScreenType type) { return Service<MyServices::ScreensService>()->GetWindow(type) != nullptr; }
    void PressForAdvertisement(const std::string& path) {
        testing_support::PressForAdvertisement(game, *driver, path);
    }
    // The placement of the advertisement on the screen.
    std::string Placement() {
        const auto* showing = engine::AdService::Of(game.Engine()).Showing();
        return showing ? showing->info.placement : std::string();
    }
    // The reward has to be earned before the window is closed, so the wait comes first. The short
    // step afterwards lets the game act on the closing.
    void WatchAdvertisement() {
        ASSERT_NO_FATAL_FAILURE(testing_support::WaitForAdvertisementReward(game));
        Tap("AdWindow/CloseButton");
        game.Step(0.1f);
    }

    testing_support::GameHarness game;
    // Filled in by BootIntoMenu, again on each start, and null before the first.
    engine::ScriptedInput* driver = nullptr;
};

TEST_F(BaseTest, HoldingTheBuildButtonPaysTheGemsInPortionsAndTheBuiltUnitProducesAndHandsOverItsExperience) {
    // The radar costs 30, so a full payment must leave exactly 70.
    SetGems(100.f);
    engine::LogCapture log;
    EnterBase();
    EXPECT_TRUE(log.Contains("Open base"));
    EXPECT_TRUE(Open(ScreenType::MenuBaseScreen));
    auto* menu = game.Engine().FindObjectOfType<Menu::MenuManager>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->BaseCamera()->gameObject().ActiveSelf()) << "the base camera is live";

    // Rank 3: the radar stands as a blueprint to build; the anti-air, from rank 5, is a lock badge.
    GameplayCore::BaseUnit* radar = Unit(BaseUnitType::Radar);
    GameplayCore::BaseUnit* antiAir = Unit(BaseUnitType::AntiAir);
    ASSERT_NE(radar, nullptr);
    ASSERT_NE(antiAir, nullptr);
    EXPECT_TRUE(radar->modelObject->ActiveInHierarchy());
    EXPECT_NEAR(radar->CurrentFill(), radar->fillEffectBounds.x, 1e-3f) << "nothing paid, nothing filled";
    EXPECT_FALSE(Shown("Radar/UnitCanvas/LockObj"));
    EXPECT_FALSE(Shown("Radar/UnitCanvas/WorldXpBar"));
    EXPECT_FALSE(antiAir->modelObject->ActiveInHierarchy());
    EXPECT_TRUE(Shown("AntiAir/UnitCanvas/LockObj"));
    EXPECT_EQ(Text("AntiAir/UnitCanvas/LockObj/LockRankText"), "Rank 5");

    // Tapping the radar frames it and opens its purchase window in place of the bar.
    Tap(kRadarButton);
    game.Step(1.f);
    ASSERT_TRUE(Open(ScreenType::BaseUnitPurchaseScreen));
    EXPECT_FALSE(Automation::IsReachable(game.Engine(), kBaseButton)) << "the bar steps aside";
    EXPECT_NEAR(Opacity("AntiAir/UnitCanvas/LockObj"), 0.f, 0.01f) << "the other units' badges make way";
    EXPECT_EQ(Text(std::string(kPurchase) + "Title"), "Radar");
    EXPECT_EQ(Text(std::string(kPurchase) + "Produces/Value"), "4XP/Min");
    EXPECT_EQ(Text(std::string(kPurchase) + "Stores/Value"), "120XP");
    EXPECT_EQ(Text(std::string(kPurchase) + "Reached/BuildButton/Price"), "0/30");
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // Viewport coordinates run from 0 to 1 across the view, so x = 0.5 is the middle whatever the
    // screen size.
    const engine::Vec3 seen = camera->WorldToViewportPoint(radar->transform().Position());
    EXPECT_NEAR(seen.x, 0.5f, 0.05f) << "the radar is in the middle of the frame";
    EXPECT_GT(seen.y, 0.55f) << "and above the window";

    // The first-run tutorial waits at the operation button meanwhile: building a unit must not move it.
    auto* tutorials = Service<MyServices::TutorialsService>();
    // Taken before the payment and compared after it.
    const MyServices::TutorialType runningTutorial = tutorials->CurrentTutorialType();
    const int runningStep = tutorials->CurrentTutorialStep();

    // Held down: the gems leave the balance a portion at a time (5 % of 30, 1.5, rounds to 2).
    const std::string build = std::string(kPurchase) + "Reached/BuildButton";
    // Starts with the untouched balance, which is why 15 portions give 16 entries.
    std::vector<float> balances{Gems()};
    bool gemsRained = false;
    Hold(
        build,
        [&] {
            // Runs between frames and records each change in the balance. It comes before the
            // unlocked check, so the last portion is recorded as well. Two portions paid between
            // calls would show up as one step of 4 and fail the comparison below.
            if (Gems() != balances.back())
                balances.push_back(Gems());
            engine::ParticleSystem* rain = radar->GemsArrivingEffect();
            // Remembers that the effect was seen even once. It may be null at first and stops
            // after the release, so a single check at the end would not do.
            gemsRained = gemsRained || (rain && rain->IsEmitting());
            return Radar().unlocked;
        },
        10.f);
    EXPECT_TRUE(gemsRained) << "gems rain into the unit while the button is held";
    ASSERT_TRUE(Radar().unlocked);
    ASSERT_EQ(balances.size(), 16u) << "15 portions of 2 gems";
    for (size_t i = 1; i < balances.size(); ++i)
        EXPECT_FLOAT_EQ(balances[i - 1] - balances[i], 2.f) << "portion " << i;
    EXPECT_FLOAT_EQ(Gems(), 70.f);
    // A built unit's paid amount is infinite instead of staying at its price of 30.
    EXPECT_TRUE(std::isinf(Radar().currencyAmount));
    EXPECT_TRUE(log.Contains("Base unit Radar built"));
    EXPECT_EQ(tutorials->CurrentTutorialType(), runningTutorial);
    EXPECT_EQ(tutorials->CurrentTutorialStep(), runningStep);

    // Built: the purchase window gives way to the unit's own, and the model shows whole.
    game.Step(1.f);
    EXPECT_FALSE(Open(ScreenType::BaseUnitPurchaseScreen));
    ASSERT_TRUE(Open(ScreenType::BaseUnitActiveScreen));
    EXPECT_TRUE(ModelComplete(*radar));
    // The threshold is compared with the top of each part's own mesh, so one part left unfilled is
    // found even if the others are complete.
    for (engine::MeshRenderer* part : radar->modelRenderers)
        EXPECT_GT(part->material().GetFloat(GameplayCore::BaseUnit::kColorThreshold),
                  part->GetMesh()->GetBounds().Max().y)
            << part->gameObject().name << " is in its colours to its top";
    EXPECT_TRUE(game.Engine().Find("Radar")->transform().Find("CircleVfx")->gameObject().ActiveSelf());
    ASSERT_NE(radar->GemsArrivingEffect(), nullptr);
    EXPECT_FALSE(radar->GemsArrivingEffect()->IsEmitting()) << "and stop a second after it is let go";
    EXPECT_EQ(Text(std::string(kActive) + "Ability"), "4XP Per Min");

    // Production on the virtual clock: a second's worth a second, up to the capacity.
    const float perSecond = RadarConfig().XpPerSec();
    const float start = Radar().currentXp;
    game.Step(30.f);
    EXPECT_NEAR(Radar().currentXp - start, 30.f * perSecond, 1.5f * perSecond);
    // The window refreshes every unit once a second; the built one stays whole through it.
    int flashes = 0;
    // Looks after every single frame, because a flash that lasts one frame would be gone by the
    // time of a check at the end.
    for (int frame = 0; frame < 150; ++frame) {
        game.StepFrames(1);
        flashes += ModelComplete(*radar) ? 0 : 1;
    }
    EXPECT_EQ(flashes, 0);
    // Just 0.1 short of the capacity. Five seconds would bring about 0.33, so without a limit the
    // store would end above 120.
    Radar().currentXp = RadarConfig().xpCapacity - 0.1f;
    game.Step(5.f);
    EXPECT_FLOAT_EQ(Radar().currentXp, RadarConfig().xpCapacity) << "stops at the capacity";
    // Longer than the window's one-second refresh, so the text has caught up with the data.
    game.Step(1.5f);
    EXPECT_EQ(Text(std::string(kActive) + "XpBank/XpAmount"), "120.0/120");

    // Collected: the store goes into the player's experience.
    const float xp = Service<MyServices::CurrencyService>()->GetCurrencyAmount(CurrencyID::Xp);
    Tap(std::string(kActive) + "ClaimButton");
    EXPECT_FLOAT_EQ(Service<MyServices::CurrencyService>()->GetCurrencyAmount(CurrencyID::Xp), xp + 120.f);
    EXPECT_FLOAT_EQ(Radar().currentXp, 0.f);
    EXPECT_EQ(Text(std::string(kActive) + "XpBank/XpAmount"), "0.0/120") << "at once after collecting";

    // The advertisement doubles what is collected.
    // (The unit goes on producing while the advertisement loads and plays.)
    Radar().currentXp = 40.f;
    // Noted before the button is pressed, so the span also covers the loading of the
    // advertisement.
    const double adFrom = game.Engine().time().time;
    PressForAdvertisement(std::string(kActive) + "AdClaimButton");
    EXPECT_EQ(Placement(), "base_double_exp");
    WatchAdvertisement();
    // The first claim gave 120 and the doubled 40 gives 80, hence 200. What is produced in the
    // meantime may be doubled too, so the extra lies between nothing and twice this amount;
    // centring on it with the same tolerance covers that range. One second is added for the
    // production tick.
    const float meanwhile = static_cast<float>(game.Engine().time().time - adFrom + 1.0) * perSecond;
    EXPECT_NEAR(Service<MyServices::CurrencyService>()->GetCurrencyAmount(CurrencyID::Xp),
                xp + 200.f + meanwhile, meanwhile);
    EXPECT_FLOAT_EQ(Radar().currentXp, 0.f);

    // Closing goes back to the whole base and the bar.
    Tap(std::string(kActive) + "CloseButton");
    game.Step(1.f);
    EXPECT_FALSE(Open(ScreenType::BaseUnitActiveScreen));
    EXPECT_TRUE(Automation::IsReachable(game.Engine(), kBaseButton));
    EXPECT_TRUE(Shown("Radar/UnitCanvas/WorldXpBar")) << "a built unit shows its bar over the base";
    EXPECT_FLOAT_EQ(Opacity("AntiAir/UnitCanvas/LockObj"), 1.f);
    EXPECT_FLOAT_EQ(Opacity("Radar/UnitCanvas/WorldXpBar"), 1.f);

    // The save written on a pause holds the built unit; a restart shows it built and producing.
    game.Engine().SendApplicationPause(true);
    const auto save = game.ReadSave();
    ASSERT_TRUE(save.has_value());
    game.Restart();
    // False leaves the rank alone, so the rank checked below comes from the save and not from the
    // fixture.
    ASSERT_NO_FATAL_FAILURE(Start(false));
    EXPECT_TRUE(Radar().unlocked);
    // JSON has no number for infinity, so this also checks that the save can carry the value there
    // and back.
    EXPECT_TRUE(std::isinf(Radar().currencyAmount));
    EXPECT_FLOAT_EQ(Gems(), 70.f);
    EXPECT_EQ(Data().currentRankIndex, 2);
    game.Step(0.5f);
    // The old pointer belonged to the game before the restart, so the unit has to be looked up
    // again.
    radar = Unit(BaseUnitType::Radar);
    ASSERT_NE(radar, nullptr);
    EXPECT_TRUE(ModelComplete(*radar)) << "built, the model shows whole from the start";
    game.Step(3.f);
    EXPECT_GT(Radar().currentXp, 0.f);
}

// The base stays open while the screen is resized, so the title must move with the layout and not
// only be right when first opened.
TEST_F(BaseTest, TheBasesTitleStandsClearOfTheTopBarUprightAndInLandscape) {
    EnterBase();
    const std::string bar = "UIRoot/Controls/MenuControlsScreen/TopBar";
    for (const engine::Vec2& size : testing_support::kCommonScreenSizes) {
        testing_support::ResizeScreen(game, size);
        // Gives the layout time to settle at the new size before rectangles are read.
        game.StepFrames(2);
        engine::GameObject* plate =
            engine::ui::FindWidget(game.Engine(), "UIRoot/Windows/MenuBaseScreen/TitlePlate");
        engine::GameObject* top = engine::ui::FindWidget(game.Engine(), bar);
        ASSERT_TRUE(plate && top);
        const engine::ui::Rect title = engine::ui::RectOf(*plate)->ScreenRect();
        const engine::ui::Rect strip = engine::ui::RectOf(*top)->ScreenRect();
        // A visible gap, whichever way the screen's y runs.
        const float gap = std::max(strip.YMin() - title.YMax(), title.YMin() - strip.YMax());
        EXPECT_GE(gap, 0.01f * size.y) << size.x << "x" << size.y;
    }
}

// The base's name lies over the island, not over a unit's label at the top of the view or the controls
// bar, and gives way to the window of a unit in focus, whose model comes up where it stood.
TEST_F(BaseTest, TheBasesNameCoversNoUnitLabelAndStepsAsideForAUnitInFocus) {
    EnterBase();
    const std::string plate = "UIRoot/Windows/MenuBaseScreen/TitlePlate";
    // Requires more than half a pixel in both directions, so edges that merely touch or differ by
    // rounding do not count as overlap.
    auto overlap = [](const engine::ui::Rect& a, const engine::ui::Rect& b) {
        const engine::ui::Rect both = a.Intersect(b);
        return both.width > 0.5f && both.height > 0.5f;
    };
    auto* menu = game.Engine().FindObjectOfType<Menu::MenuManager>();
    ASSERT_NE(menu, nullptr);
    for (const engine::Vec2& size : testing_support::kCommonScreenSizes) {
        // Adds the screen size to failures inside the loop, whose own messages name only the unit
        // and label.
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        testing_support::ResizeScreen(game, size);
        game.StepFrames(2);
        ASSERT_TRUE(Shown(plate));
        const engine::ui::Rect title =
            engine::ui::RectOf(*engine::ui::FindWidget(game.Engine(), plate))->ScreenRect();
        const engine::ui::Rect bar =
            engine::ui::RectOf(
                *engine::ui::FindWidget(game.Engine(), "UIRoot/Controls/MenuControlsScreen/Bar"))
                ->ScreenRect();
        EXPECT_FALSE(overlap(title, bar));
        // Counts the labels really compared, so that the loop cannot pass by finding nothing to
        // check.
        int labels = 0;
        for (const auto& unit : menu->baseUnits)
            for (const char* label : {"UnitCanvas/LockObj", "UnitCanvas/WorldXpBar"}) {
                // Which label a unit shows depends on whether it is locked or built, and one
                // waiting to be built may show neither. Absent and inactive labels are passed
                // over.
                engine::Transform* found = unit ? unit->transform().Find(label) : nullptr;
                if (!found || !found->gameObject().ActiveInHierarchy())
                    continue;
                const engine::ui::Rect box = engine::ui::RectOf(found->gameObject())->ScreenRect();
                const engine::ui::Rect screen{0.f, 0.f, size.x, size.y};
                // A label outside the view cannot be covered by the title and must not add to the
                // count.
                if (!overlap(box, screen))
                    continue;
                ++labels;
                EXPECT_FALSE(overlap(title, box)) << unit->name << "/" << label;
            }
        EXPECT_GE(labels, 3) << "the units' labels on the screen";
    }
    // The screen keeps the last size of the list, so the part from here on runs at that size.
    Tap(kRadarButton);
    game.Step(1.f);
    ASSERT_TRUE(Open(ScreenType::BaseUnitPurchaseScreen));
    EXPECT_FALSE(Shown(plate)) << "the unit in focus has the screen";
    Tap(std::string(kPurchase) + "CloseButton");
    game.Step(1.f);
    EXPECT_TRUE(Shown(plate));
}

TEST_F(BaseTest, ATapPaysOnePortionAndWithoutGemsOrRankTheUnitCannotBeBuilt) {
    // Ten gems against a price of 30: one portion of 2 leaves 8, and four more use up the rest
    // with a third of the price paid.
    SetGems(10.f);
    EnterBase();
    Tap(kRadarButton);
    game.Step(1.f);
    const std::string build = std::string(kPurchase) + "Reached/BuildButton";
    Tap(build);
    EXPECT_FLOAT_EQ(Gems(), 8.f) << "a short tap pays one portion on release";
    // Lets time pass so that an effect started late by the tap would be seen.
    game.Step(0.6f);
    EXPECT_FALSE(Unit(BaseUnitType::Radar)->GemsArrivingEffect()->IsEmitting())
        << "a tap is too short to start the rain of gems";
    EXPECT_FLOAT_EQ(Radar().currencyAmount, 2.f);
    EXPECT_EQ(Text(build + "/Price"), "2/30");

    // Held until the gems run out: the rest goes in, the button greys and further presses do nothing.
    Hold(
        build, [&] { return Gems() <= 0.f; }, 10.f);
    EXPECT_FLOAT_EQ(Gems(), 0.f);
    EXPECT_FLOAT_EQ(Radar().currencyAmount, 10.f);
    EXPECT_FALSE(Radar().unlocked);
    auto* purchase = dynamic_cast<UI::BaseUnitPurchaseScreen*>(
        Service<MyServices::ScreensService>()->GetWindow(ScreenType::BaseUnitPurchaseScreen));
    ASSERT_NE(purchase, nullptr);
    // Running out leaves the unit unbuilt but keeps the 10 gems already paid in, so the tap that
    // follows must not change that amount.
    EXPECT_FALSE(purchase->IsEnoughMoney());
    Tap(build);
    EXPECT_FLOAT_EQ(Radar().currencyAmount, 10.f);
    // The fill shows the third paid.
    game.Step(0.3f);
    GameplayCore::BaseUnit* radar = Unit(BaseUnitType::Radar);
    // The fill runs in a straight line between its two bounds: 10 of 30 paid puts it a third of
    // the way up.
    const float third =
        radar->fillEffectBounds.x + (radar->fillEffectBounds.y - radar->fillEffectBounds.x) / 3.f;
    EXPECT_NEAR(radar->CurrentFill(), third, 1e-3f);

    // A unit above the rank offers no way to build.
    Tap(std::string(kPurchase) + "CloseButton");
    game.Step(1.f);
    EXPECT_FALSE(Open(ScreenType::BaseUnitPurchaseScreen));
    // The anti-air opens at rank 5, two above the fixture's rank. Its window still opens, but
    // shows the required rank in place of both ways to build.
    Tap("AntiAir/UnitCanvas/OpenButton");
    game.Step(1.f);
    ASSERT_TRUE(Open(ScreenType::BaseUnitPurchaseScreen));
    EXPECT_TRUE(Shown(std::string(kPurchase) + "NotReached"));
    EXPECT_EQ(Text(std::string(kPurchase) + "NotReached/RankText"), "Rank 5");
    EXPECT_FALSE(Shown(std::string(kPurchase) + "Reached/BuildButton"));
    EXPECT_FALSE(Shown(std::string(kPurchase) + "Reached/AdButton"));
}

TEST_F(BaseTest, AWatchedAdvertisementBuildsAtOnceAndTheUnitsStayShutOutsideTheBase) {
    // With no gems the advertisement is the only way left to build the unit.
    SetGems(0.f);
    // In the aircraft view the units' buttons open nothing.
    if (Automation::IsReachable(game.Engine(), kRadarButton))
        Tap(kRadarButton);
    game.Step(0.5f);
    EXPECT_FALSE(Open(ScreenType::BaseUnitPurchaseScreen));

    EnterBase();
    Tap(kRadarButton);
    game.Step(1.f);
    PressForAdvertisement(std::string(kPurchase) + "Reached/AdButton");
    EXPECT_EQ(Placement(), "base_unlock_unit");
    WatchAdvertisement();
    game.Step(1.f);
    // One viewing stands in for the whole price: the unit goes straight from nothing paid to
    // built, without passing through portions.
    EXPECT_TRUE(Radar().unlocked);
    EXPECT_TRUE(Open(ScreenType::BaseUnitActiveScreen));
    EXPECT_FALSE(Open(ScreenType::BaseUnitPurchaseScreen));
    EXPECT_TRUE(ModelComplete(*Unit(BaseUnitType::Radar)));
}

// The base button's mark: a full unit to collect from while another can be built. Once every unit is
// built it never shows, however full they are.
TEST_F(BaseTest, TheBaseButtonIsMarkedWhileAFullUnitWaitsAndAnotherCanBeBuilt) {
    const std::string mark = std::string(kBaseButton) + "/Notification";
    auto* base = Service<MyServices::BaseUnitsService>();
    // Writes the state of a built unit straight into the data, flag and infinite amount together,
    // as a real purchase leaves them.
    Radar().unlocked = true;
    Radar().currencyAmount = INFINITY;
    // 118.8 of 120. The few seconds stepped below add only about 0.2, so the unit counts as full
    // enough for the mark before the store has reached its capacity.
    Radar().currentXp = RadarConfig().xpCapacity * 0.99f;
    // Longer than one second, so the once-a-second update has run before the mark is checked.
    game.Step(1.5f);
    EXPECT_FALSE(base->NeedShowNotification()) << "nothing else can be built at rank 3";
    EXPECT_FALSE(Shown(mark));

    // Index 4 is rank 5. Only the rank changes here, so the mark's appearance comes from the
    // second unit becoming available and not from the radar.
    Data().currentRankIndex = 4;
    game.Step(1.5f);
    EXPECT_TRUE(base->NeedShowNotification()) << "the anti-air opens at rank 5";
    EXPECT_TRUE(Shown(mark)) << "the bar follows within a tick";

    EnterBase();
    // The radar counts as built, so this opens its own window with the claim button and not the
    // purchase window.
    Tap(kRadarButton);
    game.Step(1.f);
    Tap(std::string(kActive) + "ClaimButton");
    game.Step(1.5f);
    EXPECT_FALSE(Shown(mark)) << "collected, nothing waits";

    // Leaves nothing to build while the stores hold far more than the radar's 120, so a missing
    // mark can only come from the lack of another unit to build.
    for (auto& unit : Data().baseUnitsPackData.baseUnitDatas) {
        unit.unlocked = true;
        unit.currencyAmount = INFINITY;
        unit.currentXp = 1e6f;
    }
    game.Step(1.5f);
    EXPECT_FALSE(base->NeedShowNotification());
}

} // namespace
