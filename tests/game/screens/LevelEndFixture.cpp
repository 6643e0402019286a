/*
 * Runs the game on a temporary copy of its content in which three level scenes are replaced by
 * generated ones, and drives it through widget paths. SetUp writes the scenes, points the
 * resources at the copy and boots into the menu, in that order; TearDown puts the old folder back
 * and deletes the copy. The helpers act on one shared game and input driver, stepping time until a
 * state or widget appears, while the accessors read either the live services or the decoded save
 * file.
 */
#include "LevelEndFixture.h"

#include "PlayerGestures.h"

#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "Global/GlobalVariables.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/LevelState.h"
#include "Infrastructure/States/MenuState.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/SaveReadData/PersistentLocalDataService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "engine/core/Engine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Resources.h"
#include "engine/ui/UIAutomation.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace screens_test {
namespace {

namespace Automation = engine::ui::Automation;

// Two complete objects joined by a comma, with none at the end; LevelScene adds the enclosing
// array and the comma before the targets.
constexpr const char* kEnvironment =
    R"({ "name": "Environment", "template": "SeaEnvironment", "params": { "cameraPosition": [0, 40, -45], "cameraRotation": [40, 0, 0] } },
    { "name": "LevelManager", "template": "LevelManager" })";

// The arguments go into the JSON unescaped, so they must not contain quotes or backslashes. Only
// the ground position is given, the height being 0: x 6 and z 14 become [6, 0, 14].
std::string Target(const std::string& name, const std::string& tmpl, const std::string& config,
                   const std::string& team, int x, int z) {
    // Only buildings get a model entry, named after their config; for a soldier nothing is added.
    const std::string model = tmpl == "Building" ? R"(, "model": ")" + config + "\"" : "";
    return R"({ "name": ")" + name + R"(", "template": ")" + tmpl + R"(", "position": [)" +
           std::to_string(x) + ", 0, " + std::to_string(z) + R"(], "params": { "config": ")" + config +
           R"(", "team": ")" + team + "\"" + model + " } }";
}

std::string LevelScene(const std::vector<std::string>& targets) {
    std::string children;
    // The separator goes in front of each target but the first, so the list has no trailing comma,
    // which JSON forbids.
    for (const std::string& t : targets)
        children += (children.empty() ? "" : ",\n        ") + t;
    return std::string(R"({ "objects": [
    )") + kEnvironment +
           R"(,
    { "name": "Targets", "template": "LevelTargets", "children": [
        )" +
           children + R"(
    ] }
] })";
}

void Write(const std::filesystem::path& path, const std::string& text) {
    // Truncating replaces a scene as a whole, so nothing of the copied one stays behind a shorter
    // text.
    std::ofstream out(path, std::ios::trunc);
    out << text;
}

} // namespace

void LevelEndTest::SetUp() {
    // A writable array and not a pointer to a literal, because mkdtemp overwrites the six X
    // characters in place with the name it has chosen.
    char pattern[] = "/tmp/airstrike-content-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    _contentDir = pattern;
    // Works on a copy, so the scenes written below do not touch the source content.
    std::filesystem::copy(AIRSTRIKE_CONTENT_DIR, _contentDir, std::filesystem::copy_options::recursive);
    const std::filesystem::path scenes = std::filesystem::path(_contentDir) / "scenes";
    Write(scenes / ("Level " + std::to_string(kDestroyAllLevel) + ".json"),
          LevelScene({Target("SoldierA", "Soldier", "Soldier", "Enemy", -6, 10),
                      Target("SoldierB", "Soldier", "Soldier", "Enemy", -3, 12),
                      Target("Barracks", "Building", "Barracks", "Enemy", 6, 14),
                      Target("Bunker", "Building", "Bunker", "Enemy", 0, 22),
                      Target("Headquarters", "Building", "Headquarters", "Enemy", -12, 30),
                      Target("FarBarracks", "Building", "Barracks", "Enemy", 140, 20)}));
    Write(scenes / ("Level " + std::to_string(kDefendBaseLevel) + ".json"),
          LevelScene({Target("OurBarracks", "Building", "Barracks", "Ally", -8, 10),
                      Target("TheirBunker", "Building", "Bunker", "Enemy", 8, 20),
                      Target("TheirBarracks", "Building", "Barracks", "Enemy", 16, 24)}));
    // A quiet sixth level: the hint rules are about the level number, not about a battle.
    Write(scenes / "Level 6.json", LevelScene({Target("Lookout", "Soldier", "Soldier", "Enemy", 0, 14)}));
    // The old folder is remembered before it is replaced, and the switch comes before the boot so
    // that the game loads the copy from the start.
    _previousContent = engine::Resources::ContentFolder();
    engine::Resources::SetContentFolder(_contentDir);

    // The desktop build plays with the mouse: the same pointer the game's input service reads.
    ASSERT_NO_FATAL_FAILURE(testing_support::BootIntoMenu(game, driver, kOperationButton));
    // From here on driver is set; it starts as null and the tapping helpers dereference it, so
    // none of them may run before the boot.
    game.Step(0.5f);
}

void LevelEndTest::TearDown() {
    // The resources are pointed away from the copy before it is deleted.
    engine::Resources::SetContentFolder(_previousContent);
    // With an error code remove_all reports a failed deletion there instead of throwing out of the
    // teardown.
    std::error_code ec;
    std::filesystem::remove_all(_contentDir, ec);
}

// Has to be called from the menu. Counter and variant are both set before the tap, so the level
// that starts is the one asked for.
void LevelEndTest::PlayLevel(int levelCounter) {
    Data().currentLevelCounter = levelCounter;
    // The variant the menu load picks for that counter (the first levels play their own scene).
    Global::GlobalVariables::currentLevelVariant = levelCounter;
    // The operation button, pressed while the operation section is open, starts the mission.
    Tap(kOperationButton);
    ASSERT_TRUE(game.StepUntilState<Infrastructure::LevelState>(20.f));
    // The loading curtain lifts off the in-game screen.
    ASSERT_TRUE(game.StepUntil([this] { return Shown("UIRoot/Hud/InGameScreen/Boosters"); }, 10.f));
    game.Step(0.5f);
}

// Goes through the level's own list and destroys the standing targets of one team. Those already
// destroyed are skipped, so earlier kills in a test are not repeated.
void LevelEndTest::DestroyTargets(GameplayCore::TeamType team) {
    GameplayCore::LevelManager* level = Level();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->DestroyableObjectsCounter(), nullptr);
    for (const auto& handle : level->DestroyableObjectsCounter()->AllDestroyableObjects()) {
        // A handle may yield null, so the object is checked before it is used.
        GameplayCore::DestroyableObject* target = handle.Get();
        if (target && target->TeamType() == team && !target->WasDestroyed()) {
            target->MakeDestroyed();
            // Two frames between kills let the game react to one before the next follows.
            game.StepFrames(2);
        }
    }
    game.Step(0.2f);
}

// Hits for 25 at a time until the aircraft is dead, 1000 times at the most, which is 25000 damage
// in all. The cap keeps an aircraft that takes no damage from hanging the test; the last assertion
// then fails.
void LevelEndTest::LoseByAircraft() {
    ASSERT_NE(Level(), nullptr);
    GameplayCore::Aircraft* aircraft = Level()->LocalAircraft();
    ASSERT_NE(aircraft, nullptr);
    // Through its damage path, as the anti-air guns bring it down.
    for (int i = 0; i < 1000 && aircraft->IsAlive(); ++i)
        aircraft->TakeDamage(25.f);
    game.Step(0.2f);
    ASSERT_FALSE(Level()->IsLevel());
}

void LevelEndTest::Tap(const std::string& path) {
    testing_support::TapReachable(game, *driver, path);
}

void LevelEndTest::PressForAdvertisement(const std::string& path) {
    testing_support::PressForAdvertisement(game, *driver, path);
}

void LevelEndTest::FinishAdvertisement(bool watch) {
    if (watch) {
        // A fatal assertion inside a called function only returns from that function; the wrapper
        // makes this one return too, before the window is closed.
        ASSERT_NO_FATAL_FAILURE(testing_support::WaitForAdvertisementReward(game));
    }
    // Both ways out use the same close button; what differs is whether the reward was waited for.
    Tap("AdWindow/CloseButton");
    game.Step(0.1f);
}

bool LevelEndTest::Shown(const std::string& path) {
    return testing_support::WidgetShown(game, path);
}

std::string LevelEndTest::TextOf(const std::string& path) {
    // If there is no text, the result names the path, so a failed comparison tells which widget
    // was missing.
    return Automation::WidgetText(game.Engine(), path).value_or("<no text at " + path + ">");
}

void LevelEndTest::WaitUntilReachable(const std::string& path, float seconds) {
    ASSERT_TRUE(game.StepUntil([&] { return Automation::IsReachable(game.Engine(), path); }, seconds))
        << path;
}

// First waits for the menu state and then for a usable operation button, since the state can be
// reached while a window still covers the menu. The second condition also acts: on each poll it
// closes an advertisement that is in the way.
void LevelEndTest::BackToMenu() {
    ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(20.f));
    // An interstitial may stand over the menu; a player closes it.
    ASSERT_TRUE(game.StepUntil(
        [this] {
            if (Automation::IsReachable(game.Engine(), "AdWindow/CloseButton"))
                Automation::TapWidget(game.Engine(), *driver, "AdWindow/CloseButton");
            return Automation::IsReachable(game.Engine(), kOperationButton);
        },
        30.f));
    game.Step(0.5f);
}

// Returns the game's own data by reference, so an assignment through it changes the running game.
Data::DataHolder& LevelEndTest::Data() {
    return *Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>()->GetDataHolder();
}

float LevelEndTest::Live(MyServices::CurrencyID id) {
    return Infrastructure::AllServices::Container().Single<MyServices::CurrencyService>()->GetCurrencyAmount(
        id);
}

std::optional<Data::DataHolder> LevelEndTest::Saved() {
    // A missing file and one that cannot be decoded both give an empty result, which callers
    // assert on before reading amounts.
    const auto text = game.ReadSave();
    if (!text)
        return std::nullopt;
    Data::DataHolder read;
    if (!MyServices::PersistentLocalDataService::Decode(*text, read).Ok())
        return std::nullopt;
    return read;
}

float LevelEndTest::SavedAmount(const Data::DataHolder& saved, MyServices::CurrencyID id) {
    // The service takes a pointer to a holder that is not const, so the const argument is copied
    // first. Passing the holder makes it read these amounts instead of the live ones.
    auto copy = saved;
    return Infrastructure::AllServices::Container().Single<MyServices::CurrencyService>()->GetCurrencyAmount(
        id, &copy);
}

GameplayCore::LevelManager* LevelEndTest::Level() {
    // Searched for on each call, because the manager belongs to the level being played; the result
    // can be null.
    return game.Engine().FindObjectOfType<GameplayCore::LevelManager>();
}

MyServices::LevelRewards LevelEndTest::Rewards() {
    GameplayCore::LevelManager* level = Level();
    // Without a level or its rewards this gives a default LevelRewards, so tests assert on amounts
    // above zero before relying on them.
    return level && level->LevelRewards() ? *level->LevelRewards() : MyServices::LevelRewards{};
}

int LevelEndTest::LogCount(const std::string& text) const {
    int n = 0;
    // Counts matching entries, not matches: a message holding the text twice adds one. Entries
    // pile up during a test, so callers compare two readings.
    for (const auto& entry : _log.Entries())
        if (entry.message.find(text) != std::string::npos)
            ++n;
    return n;
}

} // namespace screens_test
