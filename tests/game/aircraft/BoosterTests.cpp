/*
 * Plays the boosters through the running game and checks what they do to rounds, targets and
 * health, then tests the service behind them from the menu. In the level tests the chosen type is
 * stored first, the InMenu hook puts it into slot 0 and installs a scripted advertisement
 * provider, and the level follows. A press is a real tap on the button found by its path, and a
 * use that needs an advertisement gets its answer inside that same call. The results are read from
 * the live scene objects. The service tests stop at the menu, change the game's data in place and
 * read the service's answers.
 */
#include "AircraftLevelFixture.h"

#include "Configs/MainGameConfig.h"
#include "Configs/RocketLaunchConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftHp.h"
#include "GameplayCore/Aircrafts/AircraftMovement.h"
#include "GameplayCore/Ammo/BaseAmmo.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/MenuState.h"
#include "MyServices/Boosters/BoostersService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "Quillo/QuilloToolKit/Runtime/Ads/AdManager.h"
#include "Quillo/QuilloToolKit/Runtime/Core/QuilloToolKit.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IInterstial.h"
#include "Quillo/QuilloToolKit/Runtime/Interfaces/IRewardedAd.h"
#include "UI/Screens/InGame/InGameBoosterItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UIAutomation.h"

#include <memory>
#include <string>
#include <vector>

using namespace aircraft_test;
using MyServices::BoosterType;
using Quillo::QuilloToolKit::Runtime::Action;

namespace {

namespace Automation = engine::ui::Automation;

// Stands in for the advertising network: every rewarded advertisement is either watched to the end
// or closed early, as the test decides.
class ScriptedRewarded : public Quillo::QuilloToolKit::Runtime::IRewardedAd,
                         public Quillo::QuilloToolKit::Runtime::IInterstial {
public:
    // Read at the moment an advertisement is asked for, so a test sets it before the press it is
    // meant for.
    bool watchToTheEnd = true;
    // Placement ids in the order they were asked for. An advertisement closed early is recorded
    // too, so the size counts requests and not rewards.
    std::vector<std::string> shown;
    // Both callbacks run before this returns, the reward first and the close after it. An
    // advertisement closed early runs only the close, so no frames have to pass between the
    // request and its outcome.
    void ShowRewarded(const std::string& placementId, Action rwCompleted, Action rwClosed) override {
        shown.push_back(placementId);
        if (watchToTheEnd && rwCompleted)
            rwCompleted();
        if (rwClosed)
            rwClosed();
    }
    // Leaves no trace in `shown`, which therefore counts rewarded advertisements alone.
    void ShowInterstitial(const std::string&) override {}
};

// Looks the service up at each call and dereferences it at once, so the game must have booted
// before the first use.
MyServices::BoostersService& Boosters() {
    return *Infrastructure::AllServices::Container().Single<MyServices::BoostersService>();
}

// Walks from the object up to the root and puts each parent's name in front, so "Shield" under
// "Panel" under "UIRoot" becomes "UIRoot/Panel/Shield", the form the UI automation takes.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    for (const engine::Transform* parent = object.transform().Parent(); parent; parent = parent->Parent())
        path = parent->gameObject().name + "/" + path;
    return path;
}

class BoosterLevelTest : public AircraftLevelTest {
protected:
    // Boosters show from a later level; the range is the same whatever the counter says.
    void StartWithBooster(BoosterType type) {
        // Has to be set before StartLevel, because InMenu reads it to fill the slot.
        _booster = type;
        StartLevel(GameplayCore::AircraftType::DropDrone);
    }
    void InMenu() override {
        Data().currentLevelCounter = 3;
        Data().currentRankIndex = 9;
        Boosters().SelectBooster(0, _booster);
        // One object serves as both providers of the ad manager. The fixture keeps its own share
        // of it, so a test can change the outcome in the middle of a level and read the requests.
        ads = std::make_shared<ScriptedRewarded>();
        Quillo::QuilloToolKit::Runtime::QuilloToolKit::Instance().SetAdManager(
            std::make_shared<Quillo::QuilloToolKit::Runtime::AdManager>(ads, ads, nullptr));
    }

    // Matches a button by its object name, which equals the name of the enum value. An empty
    // string means no such button exists, and PressBooster turns that into false.
    std::string BoosterButton(BoosterType type) {
        for (auto* item : game.Engine().FindObjectsOfType<UI::InGameBoosterItem>())
            if (item->gameObject().name == engine::json::EnumName(type))
                return PathOf(item->gameObject());
        return {};
    }

    // True means the button was there, reachable and tapped, not that the booster went off: a
    // press whose advertisement is closed early returns true as well. The two frames let the tap
    // take effect before the caller looks.
    bool PressBooster(BoosterType type) {
        const std::string path = BoosterButton(type);
        if (path.empty() || !Automation::IsReachable(game.Engine(), path))
            return false;
        const bool tapped = Automation::TapWidget(game.Engine(), *driver, path);
        game.StepFrames(2);
        return tapped;
    }

    // Exploded rounds linger a moment for their trails; `flyingOnly` leaves them out.
    std::vector<GameplayCore::BaseAmmo*> Rounds(const std::string& templateName, bool flyingOnly = false) {
        std::vector<GameplayCore::BaseAmmo*> found;
        // The match is on the prefab named in the round's config, not on the object's name, and
        // rounds without a config are skipped. The raw pointers are for immediate use; tests that
        // step on wrap them in engine::Ref.
        for (auto* ammo : game.Engine().FindObjectsOfType<GameplayCore::BaseAmmo>())
            if (ammo->AmmoConfig() && ammo->AmmoConfig()->ammoPrefab == templateName &&
                !(flyingOnly && ammo->WasExploded()))
                found.push_back(ammo);
        return found;
    }

    // Null when no object has the name. The bomb test reads that as destroyed for the soldiers and
    // as a failure for the bunker.
    GameplayCore::DestroyableObject* Target(const std::string& name) {
        for (auto* target : game.Engine().FindObjectsOfType<GameplayCore::DestroyableObject>())
            if (target->gameObject().name == name)
                return target;
        return nullptr;
    }

    std::shared_ptr<ScriptedRewarded> ads;

private:
    BoosterType _booster = BoosterType::RocketLaunch;
};

// Distance on the ground plane with the height left out: (3, 50, 4) is 5 away from the origin.
float Horizontal(engine::Vec3 a, engine::Vec3 b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

TEST_F(BoosterLevelTest, TheSalvoLandsAroundTheCrossHairFreeOnceThenOnlyForAWatchedAdvertisement) {
    StartWithBooster(BoosterType::RocketLaunch);
    const engine::Vec3 aim(24.f, 0.f, 6.f);
    ASSERT_TRUE(AimAt(aim));
    ASSERT_TRUE(PressBooster(BoosterType::RocketLaunch)) << BoosterButton(BoosterType::RocketLaunch);
    // Six rockets at ten a second: all of them in the air within the second.
    game.Step(0.8f);
    auto salvo = Rounds("SalvoRocket");
    ASSERT_EQ(salvo.size(), 6u);
    const auto* config = dynamic_cast<const Configs::RocketLaunchConfig*>(
        Boosters().GetBoosterConfig(BoosterType::RocketLaunch));
    ASSERT_NE(config, nullptr);
    // Each rocket carries its own target point, scattered around the cross-hair, so the bound is
    // the configured deviation plus 2 units of tolerance.
    for (auto* rocket : salvo)
        EXPECT_LE(Horizontal(rocket->AmmoData()->TargetPosition(), aim), config->targetDeviation + 2.f);
    // Rounds may be destroyed while the game steps. A Ref then tests false, and the wait below
    // counts such a round as exploded.
    std::vector<engine::Ref<GameplayCore::BaseAmmo>> flying(salvo.begin(), salvo.end());
    ASSERT_TRUE(game.StepUntil(
        [&] {
            for (auto& rocket : flying)
                if (rocket && !rocket->WasExploded())
                    return false;
            return true;
        },
        8.f));
    // Only rounds that still linger can be measured; those already gone are passed over.
    for (auto& rocket : flying) {
        if (rocket) {
            EXPECT_LE(Horizontal(rocket->transform().Position(), aim), config->targetDeviation + 3.f);
        }
    }
    EXPECT_TRUE(ads->shown.empty()) << "the first use is free";

    // The second use: a closed advertisement grants nothing, a watched one the full salvo.
    game.Step(3.f);
    ads->watchToTheEnd = false;
    ASSERT_TRUE(PressBooster(BoosterType::RocketLaunch));
    game.Step(1.f);
    // Looks at flying rounds only, so leftovers of the first salvo cannot be taken for a new one.
    EXPECT_TRUE(Rounds("SalvoRocket", true).empty());
    EXPECT_EQ(ads->shown, (std::vector<std::string>{"booster_in_game"}));
    ads->watchToTheEnd = true;
    // The closed advertisement used nothing up, so the booster can be pressed again straight away
    // and asks a second time.
    ASSERT_TRUE(PressBooster(BoosterType::RocketLaunch));
    game.Step(0.8f);
    EXPECT_EQ(Rounds("SalvoRocket", true).size(), 6u);
    EXPECT_EQ(ads->shown.size(), 2u);
}

TEST_F(BoosterLevelTest, TheAtomicBombDestroysWhatItsRadiusCoversAndSparesTheRest) {
    StartWithBooster(BoosterType::AtomicBomb);
    // Between the two soldiers; the bunker is 44 units away, beyond the 30 of the blast.
    const engine::Vec3 aim(-19.f, 0.f, 11.f);
    ASSERT_TRUE(AimAt(aim));
    ASSERT_TRUE(PressBooster(BoosterType::AtomicBomb));
    game.StepFrames(2);
    auto bombs = Rounds("AtomicBomb");
    ASSERT_EQ(bombs.size(), 1u);
    engine::Ref<GameplayCore::BaseAmmo> bomb(bombs.front());
    EXPECT_FLOAT_EQ(bomb->AmmoData()->radiusModifier, 1.f) << "the first level of the upgrade";
    // The cross-hair moves away: the bomb keeps to the point chosen at the press.
    const engine::Vec3 chosen = bomb->AmmoData()->TargetPosition();
    EXPECT_LE(Horizontal(chosen, aim), 3.f);
    Drag({300.f, 0.f}, 20);
    // Proves that the drag really moved the aim. Without it the equality below would hold even for
    // a bomb that follows the cross-hair.
    EXPECT_GT(Horizontal(CameraPoint(), aim), 3.f) << "the aim point moved";
    EXPECT_EQ(bomb->AmmoData()->TargetPosition(), chosen);
    // The Ref is tested first, so a bomb already removed ends the wait instead of being
    // dereferenced.
    ASSERT_TRUE(game.StepUntil([&] { return !bomb || bomb->WasExploded(); }, 12.f));
    game.Step(1.f);
    for (const char* covered : {"Rifleman", "Gunner"}) {
        auto* target = Target(covered);
        // A destroyed soldier may have left the scene already, so a missing one counts as
        // destroyed too.
        EXPECT_TRUE(!target || target->WasDestroyed()) << covered;
    }
    auto* bunker = Target("Bunker");
    ASSERT_NE(bunker, nullptr);
    EXPECT_FALSE(bunker->WasDestroyed());

    // Again, through the advertisement.
    ASSERT_TRUE(PressBooster(BoosterType::AtomicBomb));
    EXPECT_EQ(ads->shown, (std::vector<std::string>{"booster_in_game"}));
    // The first bomb has exploded and is filtered out, so the one found here belongs to the second
    // press.
    EXPECT_EQ(Rounds("AtomicBomb", true).size(), 1u);
}

TEST_F(BoosterLevelTest, TheShieldKeepsEveryHitOffForItsSecondsAndNotAMomentLonger) {
    StartWithBooster(BoosterType::Shield);
    auto* hp = Aircraft()->FindModule<GameplayCore::AircraftHp>();
    ASSERT_NE(hp, nullptr);
    const float full = hp->CurrentHp();
    ASSERT_TRUE(PressBooster(BoosterType::Shield));
    EXPECT_TRUE(Aircraft()->isInvulnerable);
    // Anti-air hits come in through the aircraft's damage path every half second.
    for (int i = 0; i < 9; ++i) {
        // Nine hits of a twentieth add up to 45 % of the full health, so a shield that let them
        // through would show clearly.
        Aircraft()->TakeDamage(full / 20.f);
        game.Step(0.5f);
    }
    EXPECT_FLOAT_EQ(hp->CurrentHp(), full) << "4.5 s of a 5 s shield";
    // Brings the total to 4.5 + 0.6 = 5.1 s, just past the shield's end.
    game.Step(0.6f);
    EXPECT_FALSE(Aircraft()->isInvulnerable);
    Aircraft()->TakeDamage(full / 20.f);
    EXPECT_LT(hp->CurrentHp(), full);

    ads->watchToTheEnd = false;
    // The free use is spent, so this press depends on the advertisement. Its callbacks run within
    // the press, which is why the flag can be checked without further stepping.
    ASSERT_TRUE(PressBooster(BoosterType::Shield));
    EXPECT_FALSE(Aircraft()->isInvulnerable) << "a closed advertisement grants nothing";
    ads->watchToTheEnd = true;
    ASSERT_TRUE(PressBooster(BoosterType::Shield));
    EXPECT_TRUE(Aircraft()->isInvulnerable);
}

class BoosterServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
    }
    // Hands out the live data, so what a test writes here is what the service works with at its
    // next call.
    Data::DataHolder& Data() {
        return *Infrastructure::AllServices::Container()
                    .Single<MyServices::StaticDataService>()
                    ->GetDataHolder();
    }
    testing_support::GameHarness game;
};

TEST_F(BoosterServiceTest, ANewGameEquipsOnlyTheFirstBoosterInTheFirstSlot) {
    const auto first = Infrastructure::AllServices::Container()
                           .Single<MyServices::StaticDataService>()
                           ->GetMainGameConfig()
                           ->boostersPackConfig.firstActiveBooster;
    ASSERT_EQ(Data().boostersData.boosterEntities.size(), 3u);
    for (const auto& entity : Data().boostersData.boosterEntities)
        EXPECT_EQ(entity.activeSlot, entity.boosterType == first ? 0 : -1)
            << engine::json::EnumName(entity.boosterType);
    EXPECT_EQ(Boosters().BoosterSlotsAmount(), 1);
    // Stops the test before the next line dereferences the entity, since an empty slot yields
    // null.
    ASSERT_EQ(Boosters().GetActiveBoostersEntities().size(), 1u);
    EXPECT_EQ(Boosters().GetBoosterEntityInSlot(0)->boosterType, first);
}

TEST_F(BoosterServiceTest, SelectingIntoATakenSlotMovesTheOldBoosterOutLogsAndAnnouncesOnce) {
    int changes = 0;
    Boosters().OnBoosterChanged.AddListener([&] { ++changes; });
    engine::LogCapture log;
    Boosters().SelectBooster(0, BoosterType::AtomicBomb);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(log.Contains("Selected AtomicBomb in 0 slot"));
    EXPECT_TRUE(Boosters().IsBoosterActive(BoosterType::AtomicBomb));
    EXPECT_FALSE(Boosters().IsBoosterActive(BoosterType::RocketLaunch));
    // Into a second slot, then back: a booster is only ever in one slot.
    Boosters().AddAdditionalSlot();
    Boosters().SelectBooster(1, BoosterType::Shield);
    // Before this call slot 0 holds AtomicBomb and slot 1 Shield. Shield moves to slot 0 and
    // pushes AtomicBomb out, so slot 1 is left empty and one booster stays active.
    Boosters().SelectBooster(0, BoosterType::Shield);
    EXPECT_EQ(Boosters().GetBoosterEntity(BoosterType::Shield)->activeSlot, 0);
    EXPECT_EQ(Boosters().GetBoosterEntityInSlot(1), nullptr);
    EXPECT_EQ(Boosters().GetActiveBoostersEntities().size(), 1u);
    // One announcement for each of the three selections, even the last, which changes two slots;
    // adding a slot announces nothing.
    EXPECT_EQ(changes, 3);
}

TEST_F(BoosterServiceTest, TheUpgradeMarkNeedsAnUnlockedBoosterWithinItsCashLevelsAndTheCash) {
    const int freeLevels = Infrastructure::AllServices::Container()
                               .Single<MyServices::StaticDataService>()
                               ->GetMainGameConfig()
                               ->boostersPackConfig.freeUpgradesLevelsAmount;
    // The table below is built on this value: levels 1 and 2 are within it, level 3 is past it.
    ASSERT_EQ(freeLevels, 2);
    auto* currency = Infrastructure::AllServices::Container().Single<MyServices::CurrencyService>();
    // The first two cases meet every condition. The other three each break just one: the level,
    // the rank, then the cash.
    struct Case {
        int level;
        int rankIndex;
        bool rich;
        bool mark;
    };
    // Every booster at the same level; the rocket salvo unlocks at rank 2 (index 1).
    for (const Case c : {Case{1, 9, true, true}, Case{2, 9, true, true}, Case{3, 9, true, false},
                         Case{1, 0, true, false}, Case{1, 9, false, false}}) {
        // All boosters get the level, because the question is whether any of them can be upgraded
        // and one left behind could answer for the rest.
        for (auto& entity : Data().boostersData.boosterEntities)
            entity.upgradeData.upgradeEntities.front().upgradeLevel = c.level;
        Data().currentRankIndex = c.rankIndex;
        const float wanted = c.rich ? 1e9f : 0.f;
        currency->SetCurrencyAmount(MyServices::CurrencyID::Cash, wanted);
        EXPECT_EQ(Boosters().CanMakeAnyUpgrade(), c.mark)
            << "level " << c.level << ", rank index " << c.rankIndex << (c.rich ? ", rich" : ", broke");
    }
}

} // namespace
