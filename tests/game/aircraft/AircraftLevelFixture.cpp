/*
 * Builds a throwaway copy of the game content with a small level of its own, boots the game on it
 * and plays it through scripted touches. StartLevel has to come first: it picks the aircraft,
 * attaches the input driver and walks through the menu, and the driver pointer is null until then.
 * The look-ups fetch the level, aircraft and screen afresh from the running game and give null or
 * an empty path when there is none. Dragging, aiming and firing hand finger events to the driver
 * and step frames so that the game reads them; StrikeUntilLevelEnds chains them into a whole
 * fight.
 */
#include "AircraftLevelFixture.h"

#include "Configs/AircraftConfig.h"
#include "Data/DataHolder.h"
#include "GameplayCore/Aircrafts/Aircraft.h"
#include "GameplayCore/Aircrafts/AircraftCamera.h"
#include "GameplayCore/Aircrafts/AircraftMovement.h"
#include "GameplayCore/Destruction/DestroyableObject.h"
#include "GameplayCore/Level/DestroyableObjectsCounter.h"
#include "GameplayCore/Level/LevelManager.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/States/LevelState.h"
#include "Infrastructure/States/MenuState.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "UI/Screens/Aircraft/AircraftBaseScreen.h"
#include "UI/Screens/Aircraft/AircraftScreen.h"
#include "engine/core/Engine.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIAutomation.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace aircraft_test {
namespace {

namespace Automation = engine::ui::Automation;

constexpr const char* kOperationButton = "UIRoot/Controls/MenuControlsScreen/OperationButton";
// Where the steering finger goes down: clear of every button of the battle screens.
constexpr engine::Vec2 kFingerDown{540.f, 1150.f};
constexpr float kMaxFingerOffset = 420.f;

constexpr const char* kStrikeRange = R"({
  "objects": [
    { "name": "Environment", "template": "SeaEnvironment", "params": { "cameraPosition": [0, 40, -45], "cameraRotation": [40, 0, 0] } },
    { "name": "Sea", "template": "LevelSea", "params": { "size": 400 } },
    { "name": "Targets", "template": "LevelTargets", "children": [
      { "name": "Barracks", "template": "Building", "position": [0, 0, 22], "params": { "model": "Barracks" } },
      { "name": "Bunker", "template": "Building", "position": [24, 0, 6], "params": { "model": "Bunker" } },
      { "name": "Rifleman", "template": "Soldier", "position": [-20, 0, 10] },
      { "name": "Gunner", "template": "Soldier", "position": [-19, 0, 12] }
    ] },
    { "name": "LevelManager", "template": "LevelManager" }
  ]
})";

} // namespace

// mkdtemp fills in the X characters in place, so the pattern is a writable array and each instance
// gets a directory of its own. The copy comes before the write, so the strike range replaces the
// copied level and the source content stays untouched. The fixture declares this object ahead of
// the game, so the folder is set before the game is constructed and removed after it is destroyed.
StrikeRangeContent::StrikeRangeContent() {
    char pattern[] = "/tmp/airstrike-strike-range-XXXXXX";
    _dir = mkdtemp(pattern);
    std::filesystem::copy(AIRSTRIKE_CONTENT_DIR, _dir, std::filesystem::copy_options::recursive);
    engine::FileSystem::WriteAllTextAtomic(_dir + "/scenes/Level 1.json", kStrikeRange);
    engine::Resources::SetContentFolder(_dir);
}

StrikeRangeContent::~StrikeRangeContent() {
    engine::Resources::SetContentFolder("");
    // With an error_code a failed removal is reported in ec instead of thrown, and an exception
    // leaving a destructor would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
}

void AircraftLevelTest::StartLevel(GameplayCore::AircraftType aircraftType) {
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
    // Sets the flag on each entry, so an aircraft that the loaded data marks active is switched
    // off as the chosen one is switched on.
    for (auto& entry : Data().aircraftsData.aircrafts)
        entry.isActive = entry.aircraftType == aircraftType;
    // The hook runs after the aircraft is chosen and before the driver is attached, so an override
    // can change game data but cannot send touches yet.
    InMenu();
    driver = &engine::ScriptedInput::Attach(game.Engine());
    ASSERT_TRUE(
        game.StepUntil([this] { return Automation::IsReachable(game.Engine(), kOperationButton); }, 10.f));
    game.Step(0.5f);
    ASSERT_TRUE(Automation::TapWidget(game.Engine(), *driver, kOperationButton));
    ASSERT_TRUE(game.StepUntilState<Infrastructure::LevelState>(20.f));
    ASSERT_NE(Aircraft(), nullptr);
    ASSERT_TRUE(game.StepUntil([this] { return Automation::IsReachable(game.Engine(), FireButton()); }, 5.f))
        << FireButton();
}

GameplayCore::LevelManager* AircraftLevelTest::Level() const {
    auto& game = const_cast<testing_support::GameHarness&>(this->game);
    return game.Engine().FindObjectOfType<GameplayCore::LevelManager>();
}

GameplayCore::Aircraft* AircraftLevelTest::Aircraft() const {
    auto* level = Level();
    return level ? level->LocalAircraft() : nullptr;
}

Data::DataHolder& AircraftLevelTest::Data() const {
    return *Infrastructure::AllServices::Container().Single<MyServices::StaticDataService>()->GetDataHolder();
}

engine::Vec3 AircraftLevelTest::CameraPoint() const {
    auto* movement = Aircraft() ? Aircraft()->FindModule<GameplayCore::AircraftMovement>() : nullptr;
    return movement && movement->MovingTransform() ? movement->MovingTransform()->Position()
                                                   : engine::Vec3(0.f);
}

std::string AircraftLevelTest::ScreenPath() const {
    UI::AircraftScreen* screen = Aircraft() ? Aircraft()->AircraftScreen() : nullptr;
    return screen ? "UIRoot/Hud/" + screen->gameObject().name : std::string();
}

// The gesture is scripted first and plays out while the frames run. The three frames beyond the
// hold leave room for the press, the move and the lift.
void AircraftLevelTest::Drag(engine::Vec2 offset, int frames) {
    driver->Press(kFingerDown);
    driver->MoveTo(kFingerDown + offset);
    driver->Wait(frames);
    driver->Release();
    game.StepFrames(frames + 3);
}

bool AircraftLevelTest::AimAt(engine::Vec3 target, float tolerance, float maxSeconds) {
    auto* aircraft = Aircraft();
    if (!aircraft)
        return false;
    const float s = aircraft->AircraftConfig()->flyingInputSensitivity;
    const float dt = 1.f / 60.f;
    driver->Press(kFingerDown);
    bool reached = game.StepUntil(
        [&] {
            engine::Vec3 delta = target - CameraPoint();
            delta.y = 0.f;
            if (glm::length(delta) <= tolerance)
                return true;
            // The drag turns with the camera's heading: undo that turn, then ask for half the way per
            // frame, as a player eases off when the cross-hair nears the target.
            auto* camera = aircraft->FindModule<GameplayCore::AircraftCamera>();
            // With a heading of 90 degrees a drag to the right moves the aim point towards -z.
            // Turning a delta of (0, 0, -20) back by 90 degrees gives (20, 0, 0), which is a drag
            // to the right again. Without a camera module the heading counts as 0.
            const float heading = camera ? camera->OrbitValue() : 0.f;
            const engine::Vec3 local = glm::angleAxis(glm::radians(-heading), engine::Vectors::Up) * delta;
            engine::Vec2 offset(local.x, local.z);
            // A drag moves the aim point by sensitivity times pixels per second. At sensitivity
            // 0.2 and 2 units to go this asks for 2 * 0.5 / (0.2 / 60) = 300 pixels, which is 1
            // unit in a frame. The sensitivity must not be 0.
            offset *= 0.5f / (s * dt);
            const float length = glm::length(offset);
            // The cap keeps the finger within 420 pixels of where it went down. The floor of 8
            // pixels keeps a short correction above the drag threshold, under which the aim point
            // would stop moving before it is within tolerance; the 1e-3 keeps the division finite.
            if (length > kMaxFingerOffset)
                offset *= kMaxFingerOffset / length;
            else if (length < 8.f)
                offset *= 8.f / std::max(length, 1e-3f);
            driver->MoveTo(kFingerDown + offset);
            return false;
        },
        maxSeconds);
    driver->Release();
    game.StepFrames(2);
    return reached;
}

bool AircraftLevelTest::FireReady() const {
    UI::AircraftScreen* screen = Aircraft() ? Aircraft()->AircraftScreen() : nullptr;
    auto* button = screen && screen->BaseScreen() ? screen->BaseScreen()->DropButton() : nullptr;
    auto& engine = const_cast<testing_support::GameHarness&>(game).Engine();
    return button && button->interactable && Automation::IsReachable(engine, FireButton());
}

bool AircraftLevelTest::PressFire() {
    if (!Automation::IsReachable(game.Engine(), FireButton()))
        return false;
    const bool tapped = Automation::TapWidget(game.Engine(), *driver, FireButton());
    game.StepFrames(2);
    return tapped;
}

bool AircraftLevelTest::StrikeUntilLevelEnds(float maxSeconds) {
    // The limit is in game time and is checked between strikes, so a strike under way may run past
    // it by its own waits: up to 20 seconds to aim, 10 to reload and 6 for the shot to land.
    const double until = game.Engine().time().time + maxSeconds;
    while (Level() && Level()->IsLevel() && game.Engine().time().time < until) {
        GameplayCore::DestroyableObject* next = nullptr;
        for (const auto& ref : Level()->DestroyableObjectsCounter()->MandatoryTargets())
            if (auto* target = ref.Get(); target && !target->WasDestroyed()) {
                next = target;
                break;
            }
        if (!next)
            break;
        AimAt(next->transform().Position());
        // Wait for the weapon to be ready, fire, and give the shot time to land.
        game.StepUntil([this] { return !Level()->IsLevel() || FireReady(); }, 10.f);
        if (!Level()->IsLevel())
            break;
        if (!PressFire())
            game.StepFrames(10);
        game.StepUntil([&] { return !Level()->IsLevel() || next->WasDestroyed(); }, 6.f);
    }
    // True means that the level ended, whether won or lost; running out of time or of living
    // targets while the level still runs gives false.
    return Level() && !Level()->IsLevel();
}

void AircraftLevelTest::ShootDown() {
    // Stops at death or when there is no aircraft. The cap of 1000 hits ends the loop when damage
    // has no effect, as on an invulnerable aircraft.
    for (int i = 0; i < 1000 && Aircraft() && Aircraft()->IsAlive(); ++i)
        Aircraft()->TakeDamage(25.f);
    game.StepFrames(2);
}

} // namespace aircraft_test
