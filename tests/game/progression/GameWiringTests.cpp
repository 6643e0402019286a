/*
 * Boots the whole game in a harness and checks that its services are connected to each other, to
 * the frame loop and to scene loading. Each test creates its own harness, boots it and steps until
 * the menu state is reached, then looks up services in the shared container. From there the tests
 * inspect what start-up left behind, play simulated input through real frames, or move between
 * menu and level.
 */
#include "GameHarness.h"

#include "Configs/MainGameConfig.h"
#include "Data/DataHolder.h"
#include "Infrastructure/AllServices.h"
#include "Infrastructure/GameBootstrapper.h"
#include "Infrastructure/States/LevelState.h"
#include "Infrastructure/States/LoadLevelState.h"
#include "Infrastructure/States/LoadMenuState.h"
#include "Infrastructure/States/MenuState.h"
#include "Menu/MenuManager.h"
#include "MyServices/Aircrafts/AircraftsService.h"
#include "MyServices/Audio/AudioService.h"
#include "MyServices/Currency/CurrencyService.h"
#include "MyServices/DailyReward/DailyRewardService.h"
#include "MyServices/Input/InputService.h"
#include "MyServices/Input/StandaloneInputService.h"
#include "MyServices/NightVision/NightVisionService.h"
#include "MyServices/Rewards/RewardsService.h"
#include "MyServices/StaticData/StaticDataService.h"
#include "MyServices/Store/StoreService.h"
#include "MyServices/Tutorials/TutorialsService.h"
#include "MyServices/Upgrade/UpgradesService.h"
#include "MyServices/VFX/VFXService.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DateTime.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using Infrastructure::AllServices;
using testing_support::GameHarness;

namespace {

// Looks the service up in the global container, so it is meant to be called once a harness has
// booted the game.
template <class T> T* Service() {
    return AllServices::Container().Single<T>();
}

TEST(ProgressionWiring, TheBootedGameStartsEveryProgressionService) {
    // Created before the harness so that messages logged during boot are captured too.
    engine::LogCapture log;
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));

    for (bool registered :
         {Service<MyServices::CurrencyService>() != nullptr, Service<MyServices::VFXService>() != nullptr,
          Service<MyServices::RewardsService>() != nullptr, Service<MyServices::StoreService>() != nullptr,
          Service<MyServices::AircraftsService>() != nullptr,
          Service<MyServices::NightVisionService>() != nullptr})
        EXPECT_TRUE(registered);
    auto& data = *Service<MyServices::StaticDataService>()->GetDataHolder();
    // Compares addresses: the upgrades service must work on the active aircraft's own data inside
    // the player data, because changes to an equal copy would not reach it.
    EXPECT_EQ(Service<MyServices::UpgradesService>()->CurrentUpgradesData(),
              &data.aircraftsData.GetActiveAircraft()->upgradesData)
        << "upgrades bound to the active aircraft at start-up";
    EXPECT_TRUE(log.Contains("Active aircraft is : DropDrone"));
    EXPECT_EQ(data.dailyRewardData.todayDate, engine::DateTime::Today().ToIsoString());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // The prefab names come from the loaded configuration, so this ties its entries to templates
    // the engine really has.
    const auto& prefabs = Service<MyServices::StaticDataService>()->GetMainGameConfig()->prefabsConfig;
    EXPECT_TRUE(game.Engine().HasTemplate(prefabs.tutorialHand));
    EXPECT_TRUE(game.Engine().HasTemplate(prefabs.floatingReward));
}

TEST(ProgressionWiring, PerFrameWorkRunsFromTheBootstrapObject) {
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));

    auto* daily = Service<MyServices::DailyRewardService>();
    // Read before any further frame, as the baseline for the countdown check at the end.
    const float before = daily->CurrentTimer();
    auto& driver = engine::ScriptedInput::Attach(game.Engine());
    auto* input = Service<MyServices::InputService>();
    EXPECT_NE(dynamic_cast<MyServices::StandaloneInputService*>(input), nullptr) << "the desktop build";
    int touched = 0, released = 0;
    input->OnTouched.AddListener([&] { ++touched; });
    input->OnReleased.AddListener([&] { ++released; });
    // The tap is scripted, and the listeners are already attached when the frames run. Counts of
    // exactly one also catch an update that runs twice per frame.
    driver.Tap({540.f, 960.f});
    game.Step(1.f);

    EXPECT_EQ(touched, 1);
    EXPECT_EQ(released, 1);
    // One second was played; asking for a drop of more than 0.9 leaves room for rounding over the
    // frames.
    EXPECT_LT(daily->CurrentTimer(), before - 0.9f) << "the day countdown ticks with the game";
}

TEST(ProgressionWiring, EverySceneLoadGivesTheMainCameraTheEffectsSource) {
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
    auto* cameraObject = game.Engine().CreateGameObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>();
    // Keeping the camera across scene loads lets the same object go through several of them, which
    // is what could pile up audio sources.
    game.Engine().DontDestroyOnLoad(cameraObject);

    auto* menu = game.Engine().FindObjectOfType<Menu::MenuManager>();
    ASSERT_NE(menu, nullptr);
    // Leaves the menu the way the game does, through the menu manager, and then waits up to 15 s
    // for the level.
    menu->FlyToMission();
    ASSERT_TRUE(game.StepUntilState<Infrastructure::LevelState>(15.f));
    auto* audio = Service<MyServices::AudioService>();
    ASSERT_NE(audio->CameraAudioSource(), nullptr);
    // The source must sit on this very camera object, not merely on some camera.
    EXPECT_EQ(&audio->CameraAudioSource()->gameObject(), cameraObject);
    EXPECT_FALSE(Service<MyServices::NightVisionService>()->NightVisionState());

    // Enters the menu's load state directly, which brings a second scene load with the same camera
    // still alive.
    Infrastructure::GameBootstrapper::instance->GetGameStateMachine()
        ->Enter<Infrastructure::LoadMenuState, Infrastructure::LoadMenuStateData>({false});
    ASSERT_TRUE(game.StepUntilState<Infrastructure::MenuState>(5.f));
    // Counts the components on the object, since the service's own pointer would not reveal an
    // extra source.
    EXPECT_EQ(cameraObject->GetComponents<engine::AudioSource>().size(), 1u)
        << "a kept camera keeps its one source";
}

} // namespace
