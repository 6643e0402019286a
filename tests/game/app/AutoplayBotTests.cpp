/*
 * Tests the autoplay bot, from its choice of target up to whole unattended runs of the game. The
 * choice is checked on hand-built lists of seen targets, with no engine running. The fixture then
 * plays two small battles written over a temporary copy of the content, gathering the bot's report
 * lines, first targets and logged complaints. The content folder is process-wide state, so it is
 * switched before the game boots and put back afterwards. A last test covers the building turn
 * between operations.
 */
#include "AutoplayBot.h"
#include "GameHarness.h"
#include "TargetChooser.h"

#include "Data/DataHolder.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "Global/GlobalVariables.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/LevelState.h"
#include "Infrastructure/States/LoadLevelState.h"
#include "Infrastructure/States/MenuState.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/Screens/ScreensService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/ads/AdService.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using app::BotGoal;
using app::SeenTarget;

// Only the fields set here differ from a default SeenTarget, so the builders below add one trait
// at a time to a plain enemy. The height is 0: cases differ in x and z alone.
SeenTarget Enemy(float x, float z, bool mandatory = true) {
    SeenTarget t;
    t.position = {x, 0.f, z};
    t.enemy = true;
    t.mandatory = mandatory;
    return t;
}
SeenTarget AntiAir(float x, float z) {
    SeenTarget t = Enemy(x, z);
    t.shootsAircraft = true;
    return t;
}
SeenTarget Gunboat(float x, float z) {
    SeenTarget t = Enemy(x, z);
    t.shootsShips = true;
    return t;
}
// Leaves enemy unset, which makes it an ally. Being mandatory as well, it would be struck if the
// choice looked at mandatory alone.
SeenTarget Base(float x, float z) {
    SeenTarget t;
    t.position = {x, 0.f, z};
    t.mandatory = true;
    return t;
}
// Takes its target by value and hands back the changed copy, so it can wrap any other builder, as
// in Hidden(Enemy(0, 1)).
SeenTarget Hidden(SeenTarget t) {
    t.hidden = true;
    return t;
}
SeenTarget Abandoned(SeenTarget t) {
    t.abandoned = true;
    return t;
}

TEST(BotTargetChoice, PicksWhatAPlayerWouldStrikeFirst) {
    struct Case {
        const char* what;
        BotGoal goal;
        std::vector<SeenTarget> seen;
        int expected;
    };
    // Expected is an index into seen, or -1 for no target; the aircraft is at the origin. In the
    // first case the distances are 40, about 9.4 and about 30.1, so index 1 wins. When defending,
    // they are taken from the base at (0, -20): the gunboat at (60, 60) is 100 away and the one at
    // (-20, -5) only 25, so index 3 wins, even over targets right beside the aircraft.
    const Case cases[] = {
        {"the closest of plain targets", BotGoal::DestroyAll, {Enemy(0, 40), Enemy(5, 8), Enemy(-30, 2)}, 1},
        {"a gun shooting at the aircraft before a nearer harmless target",
         BotGoal::DestroyAll,
         {Enemy(2, 2), AntiAir(0, 60), AntiAir(30, 30)},
         2},
        {"what the level needs before an optional target",
         BotGoal::DestroyAll,
         {Enemy(1, 1, false), Enemy(0, 20)},
         1},
        {"allies are never struck", BotGoal::DestroyAll, {Base(0, 1), Enemy(0, 50)}, 1},
        {"the base's attacker closest to the base, though the aircraft is elsewhere",
         BotGoal::DefendBase,
         {Base(0, -20), Enemy(0, 0), Gunboat(60, 60), Gunboat(-20, -5), AntiAir(1, 1)},
         3},
        {"with no attacker left the threat to the aircraft",
         BotGoal::DefendBase,
         {Base(0, -20), Enemy(0, 0), AntiAir(40, 40)},
         2},
        {"a destroy-base level takes its threats first as well",
         BotGoal::DestroyBase,
         {Enemy(0, 5), AntiAir(10, 60)},
         1},
        {"a dived submarine waits while something else is in sight",
         BotGoal::DestroyAll,
         {Hidden(Enemy(0, 1)), Enemy(0, 70)},
         1},
        {"a given-up target waits too, but is taken when it is the last",
         BotGoal::DestroyAll,
         {Abandoned(Enemy(0, 1)), Base(3, 3)},
         0},
        {"nothing left to strike", BotGoal::DefendBase, {Base(0, 0)}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::ChooseTarget(c.goal, c.seen, engine::Vec3(0.f)), c.expected) << c.what;
}

// The whole game on a copy of the shipped content whose second and third levels are small battles, played
// by the bot alone from the menu.
class AutoplayBotTest : public ::testing::Test {
protected:
    // mkdtemp fills in the X's in place, so the pattern must be a writable array. The folder it
    // creates is new, so overwriting levels in it leaves the shipped content as it was.
    void SetUp() override {
        char pattern[] = "/tmp/airstrike-bot-content-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _contentDir = pattern;
        std::filesystem::copy(AIRSTRIKE_CONTENT_DIR, _contentDir, std::filesystem::copy_options::recursive);
        const std::filesystem::path scenes = std::filesystem::path(_contentDir) / "scenes";
        // Destroy all: a soldier right below the aim point, an anti-air gunboat farther off.
        Write(
            scenes / "Level 2.json",
            Scene(
                R"({ "name": "Lookout", "template": "Soldier", "position": [2, 1, 4], "params": { "team": "Enemy", "mandatory": true } },
        { "name": "Flak Boat", "template": "Ship", "position": [-14, 0, 26], "params": { "model": "ships/PatrolBoat", "config": "PatrolBoat", "team": "Enemy", "mandatory": true, "optionalModules": ["Ship_DeathAllAtOnce"], "antiAirGuns": [true], "shipGuns": [false] } })"));
        // Defend the base: a harmless barracks below the aim point, a gunboat shelling the headquarters.
        Write(
            scenes / "Level 3.json",
            Scene(
                R"({ "name": "Headquarters", "template": "Building", "position": [0, 1, -20], "params": { "model": "Headquarters", "team": "Ally", "mandatory": true } },
        { "name": "Enemy Barracks", "template": "Building", "position": [3, 1, 6], "params": { "model": "Barracks", "team": "Enemy", "mandatory": true } },
        { "name": "Raider", "template": "Ship", "position": [-22, 0, -6], "rotation": [0, 90, 0], "params": { "model": "ships/PatrolBoat", "config": "PatrolBoat", "team": "Enemy", "mandatory": true, "optionalModules": ["Ship_DeathAllAtOnce"], "shipGun": "LightGun", "antiAirGuns": [false] } })"));
        _previousContent = engine::Resources::ContentFolder();
        engine::Resources::SetContentFolder(_contentDir);
    }
    // Puts the content folder back before deleting the copy, so the global path does not point at
    // a removed folder. The error_code overload keeps a failed delete from throwing out of the
    // teardown.
    void TearDown() override {
        engine::Resources::SetContentFolder(_previousContent);
        std::error_code ec;
        std::filesystem::remove_all(_contentDir, ec);
    }

    struct Run {
        std::vector<std::string> lines;
        // The name of the first target the bot flew at in each level.
        std::vector<std::string> firstTargets;
        // Read after the extra stepping at the end of Play, so a third level started late would
        // show up here.
        int levelsEntered = 0;
        bool stoppedInMenu = false;
        // Every warning and error the game logged on the way: a played level logs none.
        std::vector<std::string> complaints;
    };

    // Two levels from counter 2, played by a bot seeded with `seed` until it says it has finished.
    Run Play(uint64_t seed) {
        Run run;
        // Starts capturing before the game is built, so complaints from booting count too.
        engine::LogCapture log;
        testing_support::GameHarness game;
        if (!game.Boot() || !game.StepUntilState<Infrastructure::MenuState>(5.f)) {
            // ADD_FAILURE with a return stands in for ASSERT_TRUE, which googletest allows only in
            // functions returning void.
            ADD_FAILURE() << "the game did not reach its menu";
            return run;
        }
        // As an unattended run of the game does: nobody sits at an advertisement's close button.
        engine::AdService::Of(game.Engine()).SetCloseWhenCountdownEnds(true);
        Infrastructure::AllServices::Container()
            .Single<MyServices::StaticDataService>()
            ->GetDataHolder()
            ->currentLevelCounter = 2;
        // The variant the menu's load would have picked for that counter.
        Global::GlobalVariables::currentLevelVariant = 2;
        app::AutoplayBot bot(2, seed, [&run](const std::string& line) { run.lines.push_back(line); });
        // Armed on a tick outside a level and disarmed once a target is recorded, so a level adds
        // at most one name however often the bot changes its aim. Target() may still be empty on
        // the first ticks of a level; the flag then stays armed.
        bool lookingForTarget = false;
        const bool finished = game.StepUntil(
            [&] {
                bot.Tick(game.Engine());
                const bool inLevel = game.InState<Infrastructure::LevelState>();
                if (!inLevel)
                    lookingForTarget = true;
                else if (lookingForTarget && bot.Pilot().Target()) {
                    run.firstTargets.push_back(bot.Pilot().Target()->gameObject().name);
                    lookingForTarget = false;
                }
                return bot.Finished();
            },
            400.f);
        EXPECT_TRUE(finished) << "the bot did not finish its two levels";
        // Done means done: no third operation starts.
        game.StepUntil(
            [&] {
                // The condition never comes true, so the stepping runs to its limit of 8 while the
                // finished bot keeps being ticked.
                bot.Tick(game.Engine());
                return false;
            },
            8.f);
        run.levelsEntered = bot.LevelsEntered();
        run.stoppedInMenu = game.InState<Infrastructure::MenuState>();
        run.lines.push_back(bot.Summary());
        for (const auto& entry : log.Entries())
            if (entry.level != engine::LogLevel::Info)
                run.complaints.push_back(entry.message);
        return run;
    }

private:
    // The targets are pasted between the brackets of the children list, so they must be JSON
    // objects separated by commas, with no comma after the last.
    static std::string Scene(const std::string& targets) {
        return R"({ "objects": [
    { "name": "Environment", "template": "SeaEnvironment", "params": { "cameraPosition": [0, 40, -45], "cameraRotation": [40, 0, 0] } },
    { "name": "Sea", "template": "LevelSea", "params": { "size": 3000, "bounds": [220, 0, 220] } },
    { "name": "LevelManager", "template": "LevelManager" },
    { "name": "Targets", "template": "LevelTargets", "children": [
        )" + targets +
               R"(
    ] }
] })";
    }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::trunc);
        out << text;
    }
    std::string _contentDir;
    std::string _previousContent;
};

TEST_F(AutoplayBotTest, PlaysTheAskedLevelsStopsAndRepeatsWithItsSeed) {
    const Run first = Play(7);
    // Two level lines and the summary. This is an ASSERT because the checks below index into the
    // vector.
    ASSERT_EQ(first.lines.size(), 3u) << ::testing::PrintToString(first.lines);
    EXPECT_EQ(first.levelsEntered, 2);
    EXPECT_TRUE(first.stoppedInMenu);
    EXPECT_NE(first.lines[0].find("autoplay: level 2 | variant 2 | DestroyAllEnemies | won |"),
              std::string::npos)
        << first.lines[0];
    EXPECT_NE(first.lines[1].find("autoplay: level 3 | variant 3 | DefendBase |"), std::string::npos)
        << first.lines[1];
    EXPECT_NE(first.lines[2].find("autoplay summary: 2 levels |"), std::string::npos) << first.lines[2];
    // The flak boat before the soldier below the aim point; the base's attacker before the barracks.
    EXPECT_EQ(first.firstTargets, (std::vector<std::string>{"Flak Boat", "Raider"}));
    EXPECT_TRUE(first.complaints.empty()) << ::testing::PrintToString(first.complaints);

    // Same seed and same content, so all three lines must match to the letter. Anything put into
    // them that varies between runs, such as wall-clock time, would break this.
    const Run again = Play(7);
    EXPECT_EQ(again.lines, first.lines);
}

// Between operations the bot takes its turn at the base: the radar it can afford is built by holding
// the button, its window is closed and the next operation starts.
TEST(AutoplayBotBase, BuildsWhatItCanAffordBeforeTheNextOperation) {
    testing_support::GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
    auto& services = Infrastructure::AllServices::Container();
    Data::DataHolder& data = *services.Single<MyServices::StaticDataService>()->GetDataHolder();
    // Rank 3 opens the base section and the radar; the bar takes its locks when it opens.
    data.currentRankIndex = 2;
    services.Single<MyServices::CurrencyService>()->SetCurrencyAmount(MyServices::CurrencyID::Gem, 100.f);
    auto* screens = services.Single<MyServices::ScreensService>();
    // The controls screen may already be open with the locks of the old rank; closing everything
    // and opening it again makes it take the new one.
    screens->CloseAll();
    game.StepFrames(2);
    screens->Open(UI::ScreenType::MenuControlsScreen);
    game.Step(0.5f);

    engine::LogCapture log;
    app::AutoplayBot bot(1, 3);
    // Loading the next level ends the wait. A bot that stayed in the base window would run into
    // the limit of 60 and fail here.
    ASSERT_TRUE(game.StepUntil(
        [&] {
            bot.Tick(game.Engine());
            return game.InState<Infrastructure::LoadLevelState>();
        },
        60.f));
    EXPECT_TRUE(log.Contains("autoplay: building the base unit Radar"));
    const Data::BaseUnitData* radar =
        data.baseUnitsPackData.GetBaseUnitData(GameplayCore::BaseUnitType::Radar);
    ASSERT_NE(radar, nullptr);
    EXPECT_TRUE(radar->unlocked);
    // 100 gems were given and 70 must be left, so the build costs 30 and is paid once.
    EXPECT_FLOAT_EQ(
        services.Single<MyServices::CurrencyService>()->GetCurrencyAmount(MyServices::CurrencyID::Gem), 70.f);
}

} // namespace
